// DOS's file handles and its commit call (int 21h function 68h): the handle a stream stands on,
// what a commit writes and what it leaves, and the errors in CF and AX.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pc98/dos/dos_file.h"
#include "pc98/machine/dos_services.h"
#include "pc98/core/interrupts.h"
#include "support/program_harness.h"
#include "pc98/dos/machine_calls.h"

namespace {

Registers Dos(uint8_t function, uint16_t bx) {
  Registers r;
  r.ax = static_cast<uint16_t>(function << 8 | 0x34);
  r.bx = bx;
  Int86(kDosInterrupt, r);
  return r;
}

bool Carry(const Registers& r) { return r.flags & Registers::kCarry; }

TEST(DosHandles, FilesGetTheLowestFreeHandleAboveTheStandardDevices) {
  FreshMachine();
  TempDir dir;
  EXPECT_EQ(DosFileNo(DosStdout()), 1);
  EXPECT_EQ(DosFileNo(DosStderr()), 2);
  DosFile* a = DosOpen(dir.File("A").c_str(), "w");
  DosFile* b = DosOpen(dir.File("B").c_str(), "w");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(DosFileNo(a), 5);
  EXPECT_EQ(DosFileNo(b), 6);
  DosClose(a);
  DosFile* c = DosOpen(dir.File("C").c_str(), "w");
  ASSERT_TRUE(c);
  EXPECT_EQ(DosFileNo(c), 5) << "the handle closed is free again";
  DosClose(b);
  DosClose(c);
}

// The C library's buffer is the program's, not DOS's: a commit without a flush before it leaves
// the bytes where they are, as a power loss after it would show.
TEST(DosCommit, WritesWhatDosHoldsAndNotWhatTheStreamStillBuffers) {
  FreshMachine();
  TempDir dir;
  DosFile* f = DosOpen(dir.File("NEW.CNF").c_str(), "wb");
  ASSERT_TRUE(f);
  DosWrite("abc", 1, 3, f);
  Registers r = Dos(kDosCommitFile, static_cast<uint16_t>(DosFileNo(f)));
  EXPECT_FALSE(Carry(r));
  EXPECT_EQ(std::filesystem::file_size(dir.File("NEW.CNF")), 0u);

  ASSERT_EQ(DosFlush(f), 0);
  r = Dos(kDosCommitFile, static_cast<uint16_t>(DosFileNo(f)));
  EXPECT_FALSE(Carry(r));
  EXPECT_EQ(ReadWholeFile(dir.File("NEW.CNF")), "abc");
  DosClose(f);
}

TEST(DosCommit, AnswersInCarryAndAx) {
  FreshMachine();
  TempDir dir;
  DosFile* open = DosOpen(dir.File("OPEN").c_str(), "w");
  DosFile* closed = DosOpen(dir.File("CLOSED").c_str(), "w");
  ASSERT_TRUE(open && closed);
  const auto closedHandle = static_cast<uint16_t>(DosFileNo(closed));
  DosClose(closed);
  struct Case {
    const char* what;
    uint8_t function;
    uint16_t handle;
    bool carry;
    uint16_t ax;  // 0x??34 when AX is left as it was
  };
  const Case cases[] = {
      {"an open file", kDosCommitFile, static_cast<uint16_t>(DosFileNo(open)), false, 0x6834},
      {"standard output, a device", kDosCommitFile, 1, false, 0x6834},
      {"a closed file", kDosCommitFile, closedHandle, true, kDosErrorInvalidHandle},
      {"a handle never opened", kDosCommitFile, 19, true, kDosErrorInvalidHandle},
      {"a function this DOS lacks", 0x99, static_cast<uint16_t>(DosFileNo(open)), true, kDosErrorInvalidFunction},
  };
  for (const Case& c : cases) {
    Registers r;
    r.flags = c.carry ? 0 : Registers::kCarry;  // each answer sets or clears it, whatever it was
    r.ax = static_cast<uint16_t>(c.function << 8 | 0x34);
    r.bx = c.handle;
    Int86(kDosInterrupt, r);
    EXPECT_EQ(Carry(r), c.carry) << c.what;
    EXPECT_EQ(r.ax, c.ax) << c.what;
    EXPECT_EQ(r.bx, c.handle) << c.what;
  }
  DosClose(open);
}

}  // namespace
