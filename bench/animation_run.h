// What the FKiSS animation benchmarks share: the host CPU clock, the program's start-up on a set up
// to its viewer, and ten seconds of machine time of the viewer against the floor of composing the
// full playfield once per 10 ms of the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <functional>

#include "cnf/cnf_reader.h"
#include "display/board_detect.h"
#include "display/display_mode.h"
#include "fkiss/fkiss.h"
#include "input/mouse.h"
#include "kisswriter/kiss_writer.h"
#include "render/compositor.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "support/program_harness.h"
#include "tick/timer_hook.h"
#include "viewer/layout.h"
#include "viewer/viewer_loop.h"

namespace animation_run {

constexpr int16_t kMode640x480 = 0x00;
constexpr uint64_t kVirtualMicros = 10'000'000;

// Host CPU time of this process, user and system, in seconds.
inline double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The program's start-up up to the viewer; false when any of it failed or FKiSS does not run.
inline bool StartSet(const kisswriter::KissSet& set, const TempDir& dir, const Profile& profile = {}) {
  // The viewer of the last run returned without the program's exit, which gives the timer hook
  // back: its machine gets it back here.
  TimerHookRemove();
  FreshMachine(profile);
  ForgetSetTables();
  ViewerFlags = kViewerFlagsAtStart;
  if (!StartPixelStore() || !kisswriter::WriteSet(dir.path(), set)) return false;
  std::snprintf(CnfDirectory, sizeof CnfDirectory, "%s/", dir.path().c_str());
  std::snprintf(CnfFileName, sizeof CnfFileName, "%s", set.cnfName.c_str());
  if (ScanCelFiles() != 0 || CountPass() != 0 || InitDisplay() != 0 || LoadPass() != 0) return false;
  SetMode(kMode640x480);
  SwitchCrt(1);
  MouseInstall();
  return (ViewerFlags & kFlagFkissActive) != 0;
}

// The sums over a benchmark's iterations.
struct Figures {
  double animationCpu = 0, floorCpu = 0;
  uint64_t alarms = 0;
};

// Runs the viewer of the started set for kVirtualMicros of machine time (then ESC), `eachYield`
// at each of its yields, and after it the floor: the full playfield composed 1000 times.
inline void RunAnimation(benchmark::State& state, Figures& figures, const std::function<void()>& eachYield = {}) {
  static uint64_t raised = 0;
  raised = 0;
  FkissRaiseObserver = [](uint16_t e, uint16_t) { raised += e == kEventAlarm; };
  const uint64_t start = TheMachine().clock.NowMicros();
  TheMachine().yieldHooks.push_back([start, typed = false, eachYield]() mutable {
    Machine& m = TheMachine();
    if (eachYield) eachYield();
    if (!typed && m.clock.NowMicros() >= start + kVirtualMicros) {
      m.console.PushKey(kKeyEsc);
      typed = true;
    }
  });
  const double cpuStart = CpuSeconds();
  RunViewer();
  const double cpuEnd = CpuSeconds();
  figures.alarms += raised;
  FkissRaiseObserver = nullptr;

  const double floorStart = CpuSeconds();
  for (int i = 0; i < 1000; ++i) {
    ComposeRect(ViewLeft, ViewTop, static_cast<int16_t>(PlayfieldWidth), static_cast<int16_t>(PlayfieldHeight));
  }
  const double floorEnd = CpuSeconds();
  figures.animationCpu += cpuEnd - cpuStart;
  figures.floorCpu += floorEnd - floorStart;
  state.SetIterationTime(cpuEnd - cpuStart);
}

// The counters of an animation benchmark from its sums.
inline void ReportAnimation(benchmark::State& state, const Figures& figures) {
  const double runs = static_cast<double>(state.iterations());
  state.counters["cpu_s_per_virtual_s"] = figures.animationCpu / runs / (kVirtualMicros / 1e6);
  state.counters["ratio_to_compose"] = figures.floorCpu > 0 ? figures.animationCpu / figures.floorCpu : 0;
  state.counters["alarms_per_virtual_s"] = static_cast<double>(figures.alarms) / runs / (kVirtualMicros / 1e6);
}

}  // namespace animation_run
