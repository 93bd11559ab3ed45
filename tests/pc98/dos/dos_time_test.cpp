// The stand-in DOS's calendar clock: on the virtual clock it starts at a fixed date and follows
// machine time, so that a headless run sees the same time at the same point every run.
#include <gtest/gtest.h>

#include "pc98/dos/dos_time.h"
#include "support/program_harness.h"

TEST(DosTime, FollowsTheVirtualClockFromAFixedDate) {
  Machine& m = FreshMachine();
  EXPECT_EQ(DosTime(), kVirtualEpoch);
  m.clock.Advance(2'500'000);
  EXPECT_EQ(DosTime(), kVirtualEpoch + 2) << "whole seconds, as time() gives them";
  m.clock.Advance(600'000);
  EXPECT_EQ(DosTime(), kVirtualEpoch + 3);
}
