// Composing a whole screen and a drag-sized rectangle of a set of 200 overlapping cels, 4-bit and
// 8-bit, and a whole screen of a dressing set, each reported as a ratio to two floors: copying the
// picture's bytes once (ratio), and copying once the stored bytes of every cel layer that meets the
// rectangle, which composing must read (ratio_layers).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_sets.h"
#include "copy_floor.h"
#include "render/compositor.h"

namespace {

using namespace bench_sets;
using Clock = std::chrono::steady_clock;

void Compose(benchmark::State& state, SetKind kind, int16_t mode, int width, int height, int16_t x,
             int16_t y, int16_t w, int16_t h) {
  EnsureLoaded(kind, mode, width, height);
  const double floor = CopySeconds(static_cast<size_t>(w) * h);
  const size_t layerBytes = LayerBytes(x, y, w, h);
  const double layerFloor = CopySeconds(layerBytes);
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    ComposeRect(x, y, w, h);
    benchmark::ClobberMemory();
  }
  const double each = std::chrono::duration<double>(Clock::now() - start).count() /
                      static_cast<double>(state.iterations());
  state.counters["ratio"] = each / floor;
  state.counters["floor_us"] = floor * 1e6;
  state.counters["ratio_layers"] = each / layerFloor;
  state.counters["layers_floor_us"] = layerFloor * 1e6;
  state.counters["layer_bytes_per_pixel"] = static_cast<double>(layerBytes) / (static_cast<double>(w) * h);
}

void BM_ComposeFull640x480(benchmark::State& state) {
  Compose(state, SetKind::kOverlap, kMode640x480, 640, 480, 0, 0, 640, 480);
}
void BM_ComposeDrag200x200(benchmark::State& state) {
  Compose(state, SetKind::kOverlap, kMode640x480, 640, 480, 220, 140, 200, 200);
}
void BM_ComposeFull1024x768(benchmark::State& state) {
  Compose(state, SetKind::kOverlap, kMode1024x768, 1024, 768, 0, 0, 1024, 768);
}
void BM_ComposeDollFull640x480(benchmark::State& state) {
  Compose(state, SetKind::kDoll, kMode640x480, 640, 480, 0, 0, 640, 480);
}

}  // namespace

BENCHMARK(BM_ComposeFull640x480)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeDrag200x200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeFull1024x768)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeDollFull640x480)->Unit(benchmark::kMicrosecond);
