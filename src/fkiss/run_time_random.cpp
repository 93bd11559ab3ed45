#include "fkiss/run_time_random.h"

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
