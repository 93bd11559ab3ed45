// Composing a whole screen and a drag-sized rectangle of a set of 200 overlapping cels, 4-bit and
// 8-bit, each reported as a ratio to copying the same number of picture bytes once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>

#include "copy_floor.h"
#include "render/compose_fixture.h"
#include "render/compositor.h"

namespace {

using namespace compose_fixture;
using Clock = std::chrono::steady_clock;

constexpr int kCels = 200;

// Playfield of the screen's size; cels a quarter to a half of the screen wide, elliptic with
// transparent corners and stripes of holes, so that cels behind show through.
kisswriter::KissSet BenchSet(int width, int height) {
  kisswriter::KissSet set;
  set.cnfName = "BENCH.CNF";
  set.cnf.Playfield(width, height).Border(1).Palette("P4.KCF").Palette("P8.KCF");
  auto grey = [](int, int c) { return kisswriter::Rgb{static_cast<uint8_t>(c), static_cast<uint8_t>(c), 0}; };
  set.AddPalette("P4.KCF", kisswriter::Palette::Make(24, 16, 10, grey));
  set.AddPalette("P8.KCF", kisswriter::Palette::Make(24, 240, 10, grey));
  std::mt19937 random(1);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::vector<kisswriter::Position> positions;
  for (int i = 0; i < kCels; ++i) {
    const std::string name = "C" + std::to_string(i) + ".CEL";
    const auto depth = static_cast<uint8_t>(i % 2 ? 4 : 8);
    const auto w = static_cast<uint16_t>(pick(width / 8, width / 2) | 1);
    const auto h = static_cast<uint16_t>(pick(height / 8, height / 2));
    set.AddCel(name, MakeCel(depth, w, h, [&](int x, int y) {
      const double dx = (2.0 * x - w) / w, dy = (2.0 * y - h) / h;
      if (dx * dx + dy * dy > 1.0 || (y / 6) % 5 == 0) return 0;
      return depth == 4 ? 1 + (x / 4 + i) % 15 : 1 + (x + y + i) % 239;
    }));
    set.cnf.Cel({.object = i, .file = name, .palette = depth == 4 ? 0 : 1});
    positions.push_back({pick(0, width - w), pick(0, height - h)});
  }
  set.cnf.Set(0, positions);
  return set;
}

// The set loaded and laid out for one display mode; loaded again only when the mode changes.
void EnsureLoaded(int16_t mode, int width, int height) {
  static int16_t loadedMode = -1;
  static std::unique_ptr<TempDir> dir;
  if (loadedMode == mode) return;
  dir = std::make_unique<TempDir>();
  if (!LoadSet(BenchSet(width, height), *dir, {}, mode)) {
    std::fprintf(stderr, "the benchmark set did not load\n");
    std::exit(1);
  }
  LayOut();
  loadedMode = mode;
}

void Compose(benchmark::State& state, int16_t mode, int width, int height, int16_t x, int16_t y,
             int16_t w, int16_t h) {
  EnsureLoaded(mode, width, height);
  const double floor = CopySeconds(static_cast<size_t>(w) * h);
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    ComposeRect(x, y, w, h);
    benchmark::ClobberMemory();
  }
  const double each = std::chrono::duration<double>(Clock::now() - start).count() /
                      static_cast<double>(state.iterations());
  state.counters["ratio"] = each / floor;
  state.counters["floor_us"] = floor * 1e6;
}

void BM_ComposeFull640x480(benchmark::State& state) { Compose(state, kMode640x480, 640, 480, 0, 0, 640, 480); }
void BM_ComposeDrag200x200(benchmark::State& state) { Compose(state, kMode640x480, 640, 480, 220, 140, 200, 200); }
void BM_ComposeFull1024x768(benchmark::State& state) {
  Compose(state, kMode1024x768, 1024, 768, 0, 0, 1024, 768);
}

}  // namespace

BENCHMARK(BM_ComposeFull640x480)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeDrag200x200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeFull1024x768)->Unit(benchmark::kMicrosecond);
