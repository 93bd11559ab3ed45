// When a real-clock yield may rest: only after a run of quick, quiet yields, never while the
// program works between yields or input keeps coming, and each rest's end gives a fresh run.
#include <gtest/gtest.h>

#include "host/sdl/idle_throttle.h"
#include "pc98/machine/machine.h"

namespace {

// Yields every gap microseconds; activity at every activityEvery-th yield (0: never). The index of
// the first yield that may rest, or -1 within count yields.
int FirstRest(IdleThrottle& throttle, uint64_t& now, uint64_t gap, int count, int activityEvery = 0) {
  for (int i = 0; i < count; ++i) {
    now += gap;
    bool activity = activityEvery && i % activityEvery == 0;
    bool rest = throttle.ShouldRest(now, activity);
    throttle.YieldDone(now);
    if (rest) return i;
  }
  return -1;
}

}  // namespace

TEST(IdleThrottle, APollingLoopRestsAfterARunOfQuietYields) {
  IdleThrottle throttle;
  uint64_t now = 1'000'000;
  // The first yield comes after a long gap (the program's start), then quick ones.
  EXPECT_EQ(FirstRest(throttle, now, 2, 1000), IdleThrottle::kQuietYields);
  // Without a rest's end it stays restful.
  EXPECT_EQ(FirstRest(throttle, now, 2, 10), 0);
  // After a rest the program gets a whole run to answer what woke it.
  throttle.Rested(now);
  EXPECT_EQ(FirstRest(throttle, now, 2, 1000), IdleThrottle::kQuietYields - 1);
}

TEST(IdleThrottle, ActivityOrWorkBetweenYieldsPutsTheRestOff) {
  struct Case {
    const char* what;
    uint64_t gap;
    int activityEvery;
  } cases[] = {
      {"news at every tenth yield", 2, 10},
      {"work between yields", IdleThrottle::kWorkGapMicros, 0},
      {"long work between yields", 5'000, 0},
  };
  for (const Case& c : cases) {
    IdleThrottle throttle;
    uint64_t now = 0;
    EXPECT_EQ(FirstRest(throttle, now, c.gap, 100'000, c.activityEvery), -1) << c.what;
  }
  // A quiet run cut short by activity starts again from nothing.
  IdleThrottle throttle;
  uint64_t now = 0;
  EXPECT_EQ(FirstRest(throttle, now, 2, IdleThrottle::kQuietYields - 2), -1);
  now += 2;
  EXPECT_FALSE(throttle.ShouldRest(now, true));
  throttle.YieldDone(now);
  EXPECT_EQ(FirstRest(throttle, now, 2, 1000), IdleThrottle::kQuietYields - 1);
}

TEST(IdleThrottle, ARestNeverEndsAfterTheNextDeadline) {
  constexpr uint64_t now = 5'000'000;
  struct Case {
    const char* what;
    uint64_t wake;
    uint64_t sleepMicros;
    int eventMillis;
  } cases[] = {
      {"nothing due: the longest event wait", kNoDeadline, 0, IdleThrottle::kLongestWaitMillis},
      {"due now: no rest", now, 0, 0},
      {"already past: no rest", now - 50, 0, 0},
      {"near: slept to the microsecond", now + 300, 300, 0},
      {"at the edge of near", now + IdleThrottle::kShortWaitMicros, IdleThrottle::kShortWaitMicros, 0},
      {"further: whole milliseconds, rounded down", now + 16'667, 0, 16},
      {"far", now + 3'000'000'000ull, 0, IdleThrottle::kLongestWaitMillis},
  };
  for (const Case& c : cases) {
    const IdleThrottle::Wait wait = IdleThrottle::WaitUntil(now, c.wake);
    EXPECT_EQ(wait.sleepMicros, c.sleepMicros) << c.what;
    EXPECT_EQ(wait.eventMillis, c.eventMillis) << c.what;
  }
}
