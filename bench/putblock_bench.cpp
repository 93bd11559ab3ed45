// PutBlock of a whole 1024 x 768 picture through the banked VRAM window, reported as a ratio to
// copying the same bytes once with memcpy in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "copy_floor.h"
#include "display/board_detect.h"
#include "display/display_mode.h"
#include "display/screen.h"
#include "startup/options.h"
#include "support/program_harness.h"
#include "viewer/layout.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1024, kHeight = 768;
constexpr size_t kBytes = static_cast<size_t>(kWidth) * kHeight;

// A detected 4 MB board in mode 20 (1024 x 768) with the scroll origin at 0,0.
void StartBoard() {
  FreshMachine(Profile{});
  BoardTypeSelect = 0;
  MemoryClock = -1;
  if (InitDisplay() != 0) {
    std::fprintf(stderr, "no board for the benchmark\n");
    std::exit(1);
  }
  SetMode(0x20);
  ScrollOriginX = ScrollOriginY = 0;
}

void BM_PutBlockFullScreen(benchmark::State& state) {
  StartBoard();
  std::vector<uint8_t> picture(kBytes);
  for (size_t i = 0; i < kBytes; ++i) picture[i] = static_cast<uint8_t>(i * 7);
  const double floor = CopySeconds(kBytes);

  uint64_t puts = 0;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    PutBlock(0, 0, kWidth - 1, kHeight - 1, picture.data());
    benchmark::ClobberMemory();
    ++puts;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count() / static_cast<double>(puts);
  state.counters["ratio_to_memcpy"] = seconds / floor;
  state.SetBytesProcessed(static_cast<int64_t>(puts * kBytes));
}
BENCHMARK(BM_PutBlockFullScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
