// One whole step of dragging a 100 x 150 garment of a dressing set by a few pixels, as the drag
// and the window do it: the union of its old and new rectangle composed and put on the screen,
// the cursor drawn at the new pointer, and the rows that changed converted for the window.
// Reported as ratios to copying that rectangle's bytes once (ratio) and to copying once the
// stored bytes of every cel layer that meets it (ratio_layers).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_sets.h"
#include "copy_floor.h"
#include "display/display_mode.h"
#include "display/hand_cursors.h"
#include "display/screen.h"
#include "host/picture/monitor_frame.h"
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
  const int16_t x = object.x[CurrentSet], y = object.y[CurrentSet];
  const double floor = CopySeconds(static_cast<size_t>(w) * h);
  const size_t layerBytes = LayerBytes(x, y, w, h);
  const double layerFloor = CopySeconds(layerBytes);
  // The pointer holds the garment in its middle.
  const auto grabX = static_cast<int16_t>(object.width / 2 - ScrollOriginX);
  const auto grabY = static_cast<int16_t>(object.height / 2 - ScrollOriginY);
  SetCursorShape(GrabbingHand.andMask, GrabbingHand.xorMask);
  // The monitor shows the board, as in the viewer.
  SwitchCrt(1);
  MonitorFrame frame;
  frame.Update();

  const Clock::time_point start = Clock::now();
  bool moved = false;
  for (auto _ : state) {
    moved = !moved;
    const auto nx = static_cast<int16_t>(moved ? x + kStepX : x);
    const auto ny = static_cast<int16_t>(moved ? y + kStepY : y);
    object.x[CurrentSet] = nx;
    object.y[CurrentSet] = ny;
    ComposeRect(x, y, w, h);
    ShowCursor(static_cast<int16_t>(nx + grabX), static_cast<int16_t>(ny + grabY));
    benchmark::DoNotOptimize(frame.Update());
    benchmark::ClobberMemory();
  }
  const double each = std::chrono::duration<double>(Clock::now() - start).count() /
                      static_cast<double>(state.iterations());
  HideCursor();
  object.x[CurrentSet] = x;
  object.y[CurrentSet] = y;
  state.counters["ratio"] = each / floor;
  state.counters["floor_us"] = floor * 1e6;
  state.counters["ratio_layers"] = each / layerFloor;
  state.counters["layers_floor_us"] = layerFloor * 1e6;
}

}  // namespace

BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);
