#include "set/fix_limit.h"

namespace {

// The pixels a fixed object may be pulled grow by this much over its fix value's catches.
constexpr int32_t kFixSpan = 50;

}  // namespace

int16_t FixLimit(int16_t fix, int16_t catchCount) {
  if (catchCount == fix) return kNoFixLimit;
  const int32_t limit = (static_cast<int32_t>(catchCount) - fix / 2) * kFixSpan / fix;
  return limit < 0 ? int16_t{0} : static_cast<int16_t>(limit);
}
