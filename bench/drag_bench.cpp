// One step of dragging a 100 x 150 garment of a dressing set by a few pixels: the union of its old
// and new rectangle composed, as the drag does, reported as a ratio to copying that rectangle's
// bytes once.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_sets.h"
#include "copy_floor.h"
#include "render/compositor.h"

namespace {

using namespace bench_sets;
using Clock = std::chrono::steady_clock;

// The garment moves back and forth by this much, so that every step covers the same ground.
constexpr int16_t kStepX = 3, kStepY = 2;

void BM_DragStep(benchmark::State& state) {
  EnsureLoaded(SetKind::kDoll, kMode640x480, 640, 480);
  ObjectRecord& object = ObjectTable[ObjectNumberMap[kDollDragged]];
  const auto w = static_cast<int16_t>(object.width + kStepX);
  const auto h = static_cast<int16_t>(object.height + kStepY);
  const double floor = CopySeconds(static_cast<size_t>(w) * h);
  const int16_t x = object.x[CurrentSet], y = object.y[CurrentSet];

  const Clock::time_point start = Clock::now();
  bool moved = false;
  for (auto _ : state) {
    moved = !moved;
    object.x[CurrentSet] = static_cast<int16_t>(moved ? x + kStepX : x);
    object.y[CurrentSet] = static_cast<int16_t>(moved ? y + kStepY : y);
    ComposeRect(x, y, w, h);
    benchmark::ClobberMemory();
  }
  const double each = std::chrono::duration<double>(Clock::now() - start).count() /
                      static_cast<double>(state.iterations());
  object.x[CurrentSet] = x;
  object.y[CurrentSet] = y;
  state.counters["ratio"] = each / floor;
  state.counters["floor_us"] = floor * 1e6;
}

}  // namespace

BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);
