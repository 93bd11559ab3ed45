#include "fkiss/run_time_random.h"

#include <utility>

#include "fkiss/fkiss.h"
#include "base/start_values.h"

namespace {
// The linear congruential generator of the classic DOS C libraries; the seed the program gives
// decides the whole sequence, so a run seeded from the same clock repeats it.
uint32_t state = 1;
const StartValues kRandomStart(FkissStartValues(), state);
}  // namespace

void RunTimeSrand(uint32_t seed) { state = seed; }

int RunTimeRand() {
  state = state * 214013u + 2531011u;
  return static_cast<int>(state >> 16 & 0x7FFF);
}

int32_t RandomBetween(int32_t lowest, int32_t highest) {
  if (lowest > highest) std::swap(lowest, highest);
  const uint64_t span = static_cast<uint64_t>(int64_t{highest} - lowest) + 1;
  // The generator gives 15 bits a call; three calls cover every 32-bit span.
  uint64_t r = static_cast<uint64_t>(RunTimeRand());
  if (span > 0x8000) r = r << 30 | static_cast<uint64_t>(RunTimeRand()) << 15 | static_cast<uint64_t>(RunTimeRand());
  return static_cast<int32_t>(lowest + static_cast<int64_t>(r % span));
}
