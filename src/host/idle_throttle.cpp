#include "host/idle_throttle.h"

bool IdleThrottle::ShouldRest(uint64_t nowMicros, bool activity) {
  if (activity || nowMicros - lastYieldMicros_ >= kWorkGapMicros) quietYields_ = 0;
  else if (quietYields_ < kQuietYields) ++quietYields_;
  return quietYields_ >= kQuietYields;
}
