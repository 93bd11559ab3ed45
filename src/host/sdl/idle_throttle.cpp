#include "host/sdl/idle_throttle.h"

#include <algorithm>

bool IdleThrottle::ShouldRest(uint64_t nowMicros, bool activity) {
  if (activity || nowMicros - lastYieldMicros_ >= kWorkGapMicros) quietYields_ = 0;
  else if (quietYields_ < kQuietYields) ++quietYields_;
  return quietYields_ >= kQuietYields;
}

IdleThrottle::Wait IdleThrottle::WaitUntil(uint64_t nowMicros, uint64_t wakeMicros) {
  if (wakeMicros <= nowMicros) return {};
  const uint64_t wait = wakeMicros - nowMicros;
  if (wait <= kShortWaitMicros) return {wait, 0};
  return {0, static_cast<int>(std::min<uint64_t>(wait / 1000, kLongestWaitMillis))};
}
