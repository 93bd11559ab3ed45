// When a real-clock yield may sleep: only after a quiet stretch of quick yields, never while the
// program works between yields or input keeps coming.
#include <gtest/gtest.h>

#include "host/idle_throttle.h"
#include "pc98/machine.h"

namespace {

// Yields every gap microseconds from a start time; activity at every activityEvery-th yield (0:
// never). The index of the first yield that may sleep, or -1 within count yields.
int FirstSleep(IdleThrottle& throttle, uint64_t& now, uint64_t gap, int count, int activityEvery = 0) {
  for (int i = 0; i < count; ++i) {
    now += gap;
    bool activity = activityEvery && i % activityEvery == 0;
    bool sleep = throttle.ShouldSleep(now, activity);
    if (sleep) now += IdleThrottle::kSleepMicros;
    throttle.YieldDone(now);
    if (sleep) return i;
  }
  return -1;
}

}  // namespace

TEST(IdleThrottle, APollingLoopSleepsAfterAQuietStretch) {
  IdleThrottle throttle;
  uint64_t now = 1'000'000;
  // Yields 2 microseconds apart: the first sleep comes once 50 ms have passed without news.
  int first = FirstSleep(throttle, now, 2, 100'000);
  EXPECT_EQ(first, static_cast<int>(IdleThrottle::kQuietMicros / 2));
  // And it keeps sleeping while nothing happens.
  EXPECT_EQ(FirstSleep(throttle, now, 2, 10), 0);
}

TEST(IdleThrottle, InputOrAChangedPictureWakesItUp) {
  IdleThrottle throttle;
  uint64_t now = 0;
  ASSERT_GE(FirstSleep(throttle, now, 2, 100'000), 0);
  now += 2;
  EXPECT_FALSE(throttle.ShouldSleep(now, true));
  throttle.YieldDone(now);
  // Quiet again only after a whole stretch.
  EXPECT_EQ(FirstSleep(throttle, now, 2, 100'000), static_cast<int>(IdleThrottle::kQuietMicros / 2) - 1);
  // With news every 10 ms (a drag, an animation) it never sleeps.
  EXPECT_EQ(FirstSleep(throttle, now, 2, 200'000, 5'000), -1);
}

TEST(IdleThrottle, AProgramThatWorksBetweenYieldsIsNeverSlowed) {
  IdleThrottle throttle;
  uint64_t now = 0;
  EXPECT_EQ(FirstSleep(throttle, now, IdleThrottle::kWorkGapMicros, 10'000), -1);
  EXPECT_EQ(FirstSleep(throttle, now, 5'000, 1'000), -1);
}

TEST(IdleThrottle, ASleepEndsAtTheMachinesNextDeadline) {
  constexpr uint64_t now = 5'000'000;
  EXPECT_EQ(IdleThrottle::SleepMicros(now, kNoDeadline), IdleThrottle::kSleepMicros);
  EXPECT_EQ(IdleThrottle::SleepMicros(now, now + 10 * IdleThrottle::kSleepMicros), IdleThrottle::kSleepMicros);
  EXPECT_EQ(IdleThrottle::SleepMicros(now, now + 300), 300u);
  EXPECT_EQ(IdleThrottle::SleepMicros(now, now), 0u) << "a deadline due now is not slept over";
  EXPECT_EQ(IdleThrottle::SleepMicros(now, now - 50), 0u) << "nor one already past";
}
