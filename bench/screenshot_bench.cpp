// A screenshot of a dressing set at 640 x 480: the monitor captured and written as a PNG file,
// reported as a ratio to writing the captured picture's bytes to a file as they are.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "bench_sets.h"
#include "display/display_mode.h"
#include "host/picture/picture_capture.h"
#include "render/compositor.h"

namespace {

using namespace bench_sets;
using Clock = std::chrono::steady_clock;

// The floor: the same bytes, uncompressed, to a file of their own.
void WriteRaw(const std::string& path, const RgbImage& image) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(image.rgb.data(), 1, image.rgb.size(), f);
  std::fclose(f);
}

void BM_Screenshot640x480(benchmark::State& state) {
  EnsureLoaded(SetKind::kDoll, kMode640x480, 640, 480);
  ComposeRect(0, 0, 640, 480);
  // The monitor shows the board, as in the viewer.
  SwitchCrt(1);
  TempDir dir;
  const std::string png = dir.File("shot.png"), raw = dir.File("shot.rgb");
  double floorSeconds = 0, shotSeconds = 0;
  for (auto _ : state) {
    const Clock::time_point a = Clock::now();
    WriteRaw(raw, CaptureMonitor());
    const Clock::time_point b = Clock::now();
    if (!WritePng(png, CaptureMonitor())) {
      state.SkipWithError("the screenshot was not written");
      break;
    }
    const Clock::time_point c = Clock::now();
    floorSeconds += std::chrono::duration<double>(b - a).count();
    const double seconds = std::chrono::duration<double>(c - b).count();
    shotSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["ratio_to_write"] = floorSeconds > 0 ? shotSeconds / floorSeconds : 0;
  FILE* f = std::fopen(png.c_str(), "rb");
  if (f) {
    std::fseek(f, 0, SEEK_END);
    state.counters["png_KB"] = static_cast<double>(std::ftell(f)) / 1024;
    std::fclose(f);
  }
}
BENCHMARK(BM_Screenshot640x480)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
