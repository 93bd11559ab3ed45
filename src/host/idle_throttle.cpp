#include "host/idle_throttle.h"

bool IdleThrottle::ShouldSleep(uint64_t nowMicros, bool activity) {
  if (activity || nowMicros - lastYieldMicros_ >= kWorkGapMicros) quietSinceMicros_ = nowMicros;
  return nowMicros - quietSinceMicros_ >= kQuietMicros;
}
