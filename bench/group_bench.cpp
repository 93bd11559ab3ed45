// FKiSS level 4: a frame animation of 50 cels in 25 groups of two frames, every group turned to
// its other frame every 10 ms by setframe, run for 10 s of virtual time in the viewer's loop, as a
// ratio to composing the full picture once per 10 ms.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <string>
#include <vector>

#include "display/board_detect.h"
#include "display/display_mode.h"
#include "fkiss/fkiss.h"
#include "input/mouse.h"
#include "kisswriter/kiss_writer.h"
#include "render/compositor.h"
#include "cnf/cnf_reader.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "support/program_harness.h"
#include "viewer/layout.h"
#include "viewer/viewer_loop.h"
#include "tick/timer_hook.h"

namespace {

namespace kw = kisswriter;

constexpr int kGroups = 25;
constexpr int16_t kMode640x480 = 0x00;
constexpr uint64_t kVirtualMicros = 10'000'000;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Group k is two 40 x 40 cels at one place of a grid, frames 0 and 1, over a full-playfield
// background; frame 1 starts unmapped. The script turns every group to frame F = 1 - F each 10 ms.
kw::KissSet FrameSet() {
  kw::KissSet set;
  set.cnfName = "FRAMES.CNF";
  set.cnf.Playfield(600, 400).Palette("P.KCF");
  set.AddPalette("P.KCF", kw::Palette::Make(24, 16, 10, [](int g, int c) {
    return kw::Rgb{static_cast<uint8_t>(c * 16), static_cast<uint8_t>(g * 20), static_cast<uint8_t>(255 - c * 16)};
  }));
  std::vector<kw::Position> positions;
  for (int i = 0; i < 2 * kGroups; ++i) {
    const std::string name = "C" + std::to_string(i) + ".CEL";
    const int group = i / 2, frame = i % 2;
    set.AddCel(name, kw::Cel::Filled(4, 40, 40, static_cast<uint8_t>(1 + i % 14)));
    set.cnf.Cel({.object = group, .file = name,
                 .comment = std::string(frame ? "%u " : "") + "!G" + std::to_string(group) + " :" +
                            std::to_string(frame)});
  }
  for (int g = 0; g < kGroups; ++g) positions.push_back({20 + (g % 8) * 70, 10 + (g / 8) * 48});
  set.AddCel("BACK.CEL", kw::Cel::Filled(4, 600, 400, 15));
  set.cnf.Cel({.object = kGroups, .file = "BACK.CEL"});
  positions.push_back({0, 0});
  set.cnf.Set(0, positions);
  set.cnf.Fkiss("EventHandler");
  set.cnf.Fkiss("begin() timer(0,10)");
  set.cnf.Fkiss("alarm(0) timer(0,10) sub(F,1,F)");
  for (int g = 0; g < kGroups; ++g) set.cnf.Fkiss("setframe(!G" + std::to_string(g) + ",F)");
  return set;
}

bool StartSet(const kw::KissSet& set, const TempDir& dir) {
  TimerHookRemove();
  Profile profile;
  profile.autoexecSet.emplace_back("FKISSLEVEL", "4");
  FreshMachine(profile);
  ForgetSetTables();
  ViewerFlags = kViewerFlagsAtStart;
  if (!StartPixelStore() || !kw::WriteSet(dir.path(), set)) return false;
  std::snprintf(CnfDirectory, sizeof CnfDirectory, "%s/", dir.path().c_str());
  std::snprintf(CnfFileName, sizeof CnfFileName, "%s", set.cnfName.c_str());
  if (ScanCelFiles() != 0 || CountPass() != 0 || InitDisplay() != 0 || LoadPass() != 0) return false;
  SetMode(kMode640x480);
  SwitchCrt(1);
  MouseInstall();
  return (ViewerFlags & kFlagFkissActive) != 0;
}

void BM_FrameAnimation50CelsEvery10ms(benchmark::State& state) {
  TempDir dir;
  const kw::KissSet set = FrameSet();
  double animationCpu = 0, floorCpu = 0;
  uint64_t alarms = 0, turns = 0;
  static uint64_t raised = 0;
  for (auto _ : state) {
    if (!StartSet(set, dir)) {
      state.SkipWithError("the set did not load");
      return;
    }
    raised = 0;
    FkissRaiseObserver = [](uint16_t e, uint16_t) { raised += e == kEventAlarm; };
    // Counts the frames the first group showed, by its frame-1 cel's mask at each 10 ms.
    const uint64_t start = TheMachine().clock.NowMicros();
    TheMachine().yieldHooks.push_back([start, typed = false, last = CelTable[2].setMask, &turns]() mutable {
      Machine& m = TheMachine();
      if (CelTable[2].setMask != last) ++turns, last = CelTable[2].setMask;
      if (!typed && m.clock.NowMicros() >= start + kVirtualMicros) {
        m.console.PushKey(kKeyEsc);
        typed = true;
      }
    });
    const double cpuStart = CpuSeconds();
    RunViewer();
    const double cpuEnd = CpuSeconds();
    alarms += raised;
    FkissRaiseObserver = nullptr;

    const double floorStart = CpuSeconds();
    for (int i = 0; i < 1000; ++i) {
      ComposeRect(ViewLeft, ViewTop, static_cast<int16_t>(PlayfieldWidth), static_cast<int16_t>(PlayfieldHeight));
    }
    const double floorEnd = CpuSeconds();
    animationCpu += cpuEnd - cpuStart;
    floorCpu += floorEnd - floorStart;
    state.SetIterationTime(cpuEnd - cpuStart);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["cpu_s_per_virtual_s"] = animationCpu / runs / (kVirtualMicros / 1e6);
  state.counters["ratio_to_compose"] = floorCpu > 0 ? animationCpu / floorCpu : 0;
  state.counters["alarms_per_virtual_s"] = alarms / runs / (kVirtualMicros / 1e6);
  // A figure of an animation that stood still would mean nothing: the frames turned must be there.
  state.counters["frame_turns_per_virtual_s"] = turns / runs / (kVirtualMicros / 1e6);
}
BENCHMARK(BM_FrameAnimation50CelsEvery10ms)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
