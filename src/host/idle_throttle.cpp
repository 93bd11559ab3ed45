#include "host/idle_throttle.h"

bool IdleThrottle::ShouldSleep(uint64_t nowMicros, bool activity) {
  if (activity || nowMicros - lastYieldMicros_ >= kWorkGapMicros) quietSinceMicros_ = nowMicros;
  return nowMicros - quietSinceMicros_ >= kQuietMicros;
}

uint64_t IdleThrottle::SleepMicros(uint64_t nowMicros, uint64_t deadlineMicros) {
  if (deadlineMicros <= nowMicros) return 0;
  return deadlineMicros - nowMicros < kSleepMicros ? deadlineMicros - nowMicros : kSleepMicros;
}
