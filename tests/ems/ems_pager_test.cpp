// The expanded-memory pager over the machine's int 67h driver: start-up checks, handles, growth,
// the free count and the four-page window.
#include <gtest/gtest.h>

#include "ems/ems_pager.h"
#include "pc98/dos/machine_calls.h"
#include "support/program_harness.h"

namespace {

struct StartCase {
  const char* name;
  bool present;
  uint8_t version;
  int result;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class EmsStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(EmsStartTest, ChecksDriverAndVersion) {
  Profile profile;
  profile.emsPresent = GetParam().present;
  profile.emsVersion = GetParam().version;
  FreshMachine(profile);
  PageFrameSegment = 0;
  EXPECT_EQ(EmsStart(), GetParam().result);
  EXPECT_EQ(PageFrameSegment, GetParam().result == 0 ? kPageFrameSegment : 0);
}

INSTANTIATE_TEST_SUITE_P(Drivers, EmsStartTest,
                         ::testing::Values(StartCase{"Lim40", true, 0x40, 0}, StartCase{"Lim32", true, 0x32, 2},
                                           StartCase{"Lim41", true, 0x41, 0}, StartCase{"None", false, 0x40, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EmsPager, DriverNameMustMatch) {
  FreshMachine();
  FarPtr vector = DosGetVect(0x67);
  PokeB(FarPtr{17, vector.seg}, 'Y');
  EXPECT_EQ(EmsStart(), 1);
  // A vector that points elsewhere finds no name either.
  FreshMachine();
  DosSetVect(0x67, FarPtr{0, 0x2000});
  EXPECT_EQ(EmsStart(), 1);
}

class EmsHandles : public ::testing::Test {
 protected:
  void Start(uint16_t pages) {
    Profile profile;
    profile.emsFreePages = pages;
    FreshMachine(profile);
    ASSERT_EQ(EmsStart(), 0);
  }
};

TEST_F(EmsHandles, AllocateGrowAndRelease) {
  Start(20);
  EXPECT_EQ(EmsFreePages(), 20);
  int a = EmsAllocate(1);
  ASSERT_LT(a, 256);
  int b = EmsAllocate(4);
  ASSERT_LT(b, 256);
  EXPECT_NE(a, b);
  EXPECT_EQ(EmsFreePages(), 15);

  EXPECT_EQ(EmsGrow(a, 0), 0);
  EXPECT_EQ(EmsFreePages(), 15);
  EXPECT_EQ(EmsGrow(a, 10), 0);
  EXPECT_EQ(EmsFreePages(), 5);
  EXPECT_EQ(EmsGrow(a, 6), 1);
  EXPECT_EQ(EmsGrow(a, -1), 2);
  EXPECT_EQ(EmsGrow(0xF0, 1), 2);
  EXPECT_EQ(EmsFreePages(), 5);

  // Fewer pages free than asked: 256; more than the machine has at all: another error.
  EXPECT_EQ(EmsAllocate(6), kEmsNoPages);
  EXPECT_EQ(EmsAllocate(21), kEmsAllocateError);
  EXPECT_EQ(EmsAllocate(0), kEmsAllocateError);

  EXPECT_EQ(EmsRelease(b), 0);
  EXPECT_EQ(EmsRelease(b), 1);
  EXPECT_EQ(EmsFreePages(), 9);
  EXPECT_EQ(EmsRelease(a), 0);
  EXPECT_EQ(EmsFreePages(), 20);
}

TEST_F(EmsHandles, GrowBeyondOneWordOfPagesIsNotEnough) {
  Start(2048);
  int h = EmsAllocate(1);
  ASSERT_LT(h, 256);
  EXPECT_EQ(EmsGrow(h, 65536 + 3), 1);
  EXPECT_EQ(EmsFreePages(), 2047);
}

// The first byte of each physical page of the frame.
uint8_t FrameByte(int physical) { return PeekB(FarPtr{static_cast<uint16_t>(physical * 16384), PageFrameSegment}); }

TEST_F(EmsHandles, WindowMapsAtMostFourPagesAndNoMoreThanAsked) {
  Start(64);
  int h = EmsAllocate(10);
  ASSERT_LT(h, 256);
  auto handle = static_cast<uint16_t>(h);
  // Mark each logical page with its number.
  for (uint16_t p = 0; p < 10; p += 4) {
    ASSERT_EQ(EmsMapWindow(handle, p, 10), 0);
    for (int physical = 0; physical < 4 && p + physical < 10; ++physical)
      PokeB(FarPtr{static_cast<uint16_t>(physical * 16384), PageFrameSegment}, static_cast<uint8_t>(0x40 + p + physical));
  }
  ASSERT_EQ(EmsMapWindow(handle, 0, 10), 0);
  EXPECT_EQ(FrameByte(3), 0x43);

  // Pages 5 and 6 go to physical pages 0 and 1; 2 and 3 still show pages 2 and 3.
  ASSERT_EQ(EmsMapWindow(handle, 5, 7), 0);
  EXPECT_EQ(FrameByte(0), 0x45);
  EXPECT_EQ(FrameByte(1), 0x46);
  EXPECT_EQ(FrameByte(2), 0x42);
  EXPECT_EQ(FrameByte(3), 0x43);

  // An end of 0 pages maps nothing.
  ASSERT_EQ(EmsMapWindow(handle, 9, 9), 0);
  EXPECT_EQ(FrameByte(0), 0x45);

  // The window is one host array over the four physical pages: mapped to consecutive pages, a
  // write through it lands in consecutive pages.
  ASSERT_EQ(EmsMapWindow(handle, 6, 10), 0);
  uint8_t* window = EmsWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window[2 * 16384], 0x48);
  window[16383] = 0x11;
  window[16384] = 0x22;
  ASSERT_EQ(EmsMapWindow(handle, 7, 10), 0);
  EXPECT_EQ(FrameByte(0), 0x22);
  ASSERT_EQ(EmsMapWindow(handle, 6, 7), 0);
  EXPECT_EQ(PeekB(FarPtr{16383, PageFrameSegment}), 0x11);
}

TEST_F(EmsHandles, WindowPastTheHandleIsRefused) {
  Start(64);
  int h = EmsAllocate(3);
  ASSERT_LT(h, 256);
  auto handle = static_cast<uint16_t>(h);
  EXPECT_EQ(EmsMapWindow(handle, 1, 20), 1);
  // An end below the first page counts as a large one.
  EXPECT_EQ(EmsMapWindow(handle, 2, 1), 1);
  EXPECT_EQ(EmsMapWindow(0xF0, 0, 1), 2);
  EXPECT_EQ(EmsMapWindow(handle, 0, 3), 0);
}

TEST(EmsPager, NoWindowBeforeStart) {
  FreshMachine();
  PageFrameSegment = 0;
  EXPECT_EQ(EmsWindow(), nullptr);
}

}  // namespace
