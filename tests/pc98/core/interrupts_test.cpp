// Interrupt controllers and vectors: masks, end of interrupt, priority, the slave cascade; the
// interrupt points between yields.
#include <gtest/gtest.h>

#include "pc98/dos/machine_calls.h"
#include "pc98/machine/machine.h"
#include <functional>

#include "pc98/dos/dos_file.h"
#include "pc98/core/interrupts.h"
#include "support/program_harness.h"

namespace {
std::vector<int> delivered;

void Hook(uint8_t vector, int tag, bool endInterrupt, bool slave = false) {
  DosSetVect(vector, RegisterInterruptHandler([=](Registers&) {
               delivered.push_back(tag);
               if (!endInterrupt) return;
               if (slave) Out8(0x08, 0x20);
               Out8(0x00, 0x20);
             }));
}
}  // namespace

TEST(Interrupts, MaskedLinesWaitUntilUnmasked) {
  FreshMachine();
  delivered.clear();
  Hook(0x08, 0, true);
  Out8(0x02, 0xFF);
  TheMachine().interrupts.controllers.Raise(0);
  MachineYield();
  EXPECT_TRUE(delivered.empty());
  Out8(0x02, In8(0x02) & 0xFE);
  MachineYield();
  EXPECT_EQ(delivered, std::vector<int>{0});
}

TEST(Interrupts, WithoutEndOfInterruptTheLineStaysBlocked) {
  FreshMachine();
  delivered.clear();
  Hook(0x08, 0, false);
  Out8(0x02, 0x7E);
  auto& pic = TheMachine().interrupts.controllers;
  pic.Raise(0);
  MachineYield();
  pic.Raise(0);
  MachineYield();
  EXPECT_EQ(delivered.size(), 1u);
  Out8(0x00, 0x20);
  MachineYield();
  EXPECT_EQ(delivered.size(), 2u);
}

TEST(Interrupts, SlaveLinesArriveAsVectors10hTo17h) {
  FreshMachine();
  delivered.clear();
  Hook(0x15, 13, true, true);
  Out8(0x02, 0x7F);
  Out8(0x0A, In8(0x0A) & 0xDF);
  TheMachine().interrupts.controllers.Raise(13);
  MachineYield();
  EXPECT_EQ(delivered, std::vector<int>{13});
  EXPECT_FALSE(TheMachine().interrupts.controllers.InService(7));
}

TEST(Interrupts, DisabledInterruptsAreHeldBack) {
  FreshMachine();
  delivered.clear();
  Hook(0x08, 0, true);
  Out8(0x02, 0x7E);
  DisableInterrupts();
  TheMachine().interrupts.controllers.Raise(0);
  MachineYield();
  EXPECT_TRUE(delivered.empty());
  EnableInterrupts();
  MachineYield();
  EXPECT_EQ(delivered.size(), 1u);
}

TEST(Interrupts, AVectorWithoutHandlerReturnsAtOnce) {
  FreshMachine();
  DosSetVect(0x60, FarPtr{0x1234, 0x5678});
  Registers r;
  r.ax = 0x1111;
  Int86(0x60, r);
  EXPECT_EQ(r.ax, 0x1111);
}

namespace {

// Line 0 requested and unmasked behind the program's back (through the device, which is no
// interrupt point).
void RequestLine0() {
  auto& pic = TheMachine().interrupts.controllers;
  pic.Out(InterruptControllers::kMasterMask, 0x7E);
  pic.Raise(0);
}

}  // namespace

// Between yields an interrupt that is due comes in at the next port access or DOS call, and
// nowhere else; the clock stays where it is.
TEST(InterruptPoints, ADueInterruptComesInAtPortAccessesAndDosCalls) {
  struct Row {
    const char* what;
    std::function<void()> act;
    bool point;
  };
  const Row rows[] = {
      {"port read", [] { In8(0x5F); }, true},
      {"port write", [] { Out8(0x5F, 0); }, true},
      {"16-bit port read", [] { In16(0x5F); }, true},
      {"DOS call", [] { DosAccess("NOWHERE.TXT"); }, true},
      {"memory read", [] { TheMachine().memory.Read8(0x501); }, false},
      {"vector read", [] { DosGetVect(0x08); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FreshMachine();
    delivered.clear();
    Hook(0x08, 0, true);
    RequestLine0();
    const uint64_t now = TheMachine().clock.NowMicros();
    row.act();
    EXPECT_EQ(delivered.size(), row.point ? 1u : 0u);
    EXPECT_EQ(TheMachine().clock.NowMicros(), now);
    DisableInterrupts();
    row.act();
    EnableInterrupts();
    EXPECT_EQ(delivered.size(), row.point ? 1u : 0u) << "nothing comes in with interrupts off";
  }
}

// Time that moved on between yields (a slow read on the real clock) brings the device's edge at
// the next port access; ticks owed from a longer stall still come one per yield.
TEST(InterruptPoints, TheTimerTickThatCameDueComesInAtAPortAccessAndNoBurst) {
  FreshMachine();
  delivered.clear();
  Hook(0x08, 0, true);
  Out8(0x77, 0x36);
  Out8(0x71, 0x9A);
  Out8(0x71, 0x09);  // 2458: 1 ms
  Out8(0x02, 0x7E);
  TheMachine().clock.Advance(1'100);
  In8(0x5F);
  EXPECT_EQ(delivered.size(), 1u);
  TheMachine().clock.Advance(20'000);
  for (int i = 0; i < 10; ++i) {
    TheMachine().clock.Advance(10);
    In8(0x5F);
  }
  EXPECT_EQ(delivered.size(), 2u) << "one at the first access after the stall, the others wait";
  for (int i = 0; i < 5; ++i) MachineYield();
  EXPECT_EQ(delivered.size(), 7u);
}

// DOS is not re-entrant: a DOS call made by an interrupt handler is noted, one from the main flow
// is not.
TEST(InterruptPoints, ADosCallFromAnInterruptHandlerIsNoted) {
  FreshMachine();
  DosAccess("NOWHERE.TXT");
  EXPECT_EQ(TheMachine().dosLog.Count(), 0u);
  DosSetVect(0x08, RegisterInterruptHandler([](Registers&) {
               DosAccess("NOWHERE.TXT");
               Out8(0x00, 0x20);
             }));
  RequestLine0();
  MachineYield();
  EXPECT_EQ(TheMachine().dosLog.Count(), 1u);
}
