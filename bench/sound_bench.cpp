// Playing 60 s of 44.1 kHz 16-bit stereo on the stand-in PC-9801-86 board into the headless
// capture, as the viewer's pump and yield points drive it, reported as a ratio to copying the
// same bytes once with memcpy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "copy_floor.h"
#include "host/headless/audio_capture.h"
#include "pc98/machine/machine.h"
#include "set/set_data.h"
#include "sound/sound.h"
#include "support/program_harness.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kSeconds = 60, kRate = 44100, kFrameBytes = 4;
constexpr uint32_t kDataBytes = kSeconds * kRate * kFrameBytes;

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
}

const TempDir& SoundDir() {
  static TempDir dir;
  static bool written = [] {
    std::string data(kDataBytes, '\0');
    for (uint32_t i = 0; i < kDataBytes; ++i) data[i] = static_cast<char>(i * 7 + (i >> 9));
    std::string fmt = "fmt ";
    Put32(fmt, 16);
    fmt += std::string("\x01\x00\x02\x00", 4);
    Put32(fmt, kRate);
    Put32(fmt, kRate * kFrameBytes);
    fmt += std::string("\x04\x00\x10\x00", 4);
    std::string body = "WAVE" + fmt + "data";
    Put32(body, kDataBytes);
    std::string file = "RIFF";
    Put32(file, static_cast<uint32_t>(body.size() + data.size()));
    dir.Write("MINUTE.WAV", file + body + data);
    return true;
  }();
  (void)written;
  return dir;
}

// Seconds to play the file from WavPlay to its end, with the line recorded into a WAV file.
double PlayOnce(const TempDir& dir) {
  FreshMachine();
  std::snprintf(CnfDirectory, sizeof CnfDirectory, "%s/", dir.path().c_str());
  AudioCapture capture(dir.File("capture.wav"));
  TheMachine().audioLine.AddSink(&capture);
  if (SoundDetect() != 0) return -1;
  auto start = Clock::now();
  WavPlay("MINUTE.WAV");
  while (SoundPlaying) {
    SoundPump();
    MachineYield();
  }
  auto end = Clock::now();
  SoundShutdown();
  TheMachine().audioLine.RemoveSink(&capture);
  if (!capture.Finish()) return -1;
  return std::chrono::duration<double>(end - start).count();
}

void BM_PlayMinuteIntoCapture(benchmark::State& state) {
  const TempDir& dir = SoundDir();
  double floorSeconds = 0, playSeconds = 0;
  for (auto _ : state) {
    floorSeconds += CopySeconds(kDataBytes);
    double seconds = PlayOnce(dir);
    if (seconds < 0) {
      state.SkipWithError("the sound did not play");
      break;
    }
    playSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kDataBytes);
  state.counters["ratio_to_copy"] = floorSeconds > 0 ? playSeconds / floorSeconds : 0;
  state.counters["ratio_to_real_time"] = playSeconds / (kSeconds * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlayMinuteIntoCapture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
