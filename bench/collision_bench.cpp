// The collision events' cost. A drag step over the 200 cels of the overlap set: the dragged
// object's old and new rectangle composed, then its collision pairs tested, with 50 handlers on
// it (in, out, stillin, stillout on rectangles, collide and apart on pixels, against 50 other
// objects), as a ratio to the same step at level 1, where no handler is raised. And compiling a
// 20,000-line script at the default level, as a ratio to compiling it at level 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_sets.h"
#include "fkiss/fkiss.h"
#include "fkiss/fkiss_tables.h"
#include "pc98/dos/dos_file.h"
#include "render/compositor.h"
#include "startup/options.h"
#include "tick/timer_hook.h"

namespace {

using namespace bench_sets;
using Clock = std::chrono::steady_clock;

constexpr int kHandlers = 50;
constexpr int16_t kStepX = 3, kStepY = 2;
constexpr int kSteps = 2000;

Profile AtLevel(const char* level) {
  Profile profile;
  profile.autoexecSet.emplace_back("FKISSLEVEL", level);
  return profile;
}

// The overlap set with kHandlers collision handlers of object #0 against objects #1 to #50.
kisswriter::KissSet HandlerSet() {
  static const char* const kKinds[] = {"in", "out", "stillin", "stillout", "collide", "apart"};
  kisswriter::KissSet set = OverlapSet(448, 320);
  set.cnf.Fkiss("EventHandler");
  for (int k = 0; k < kHandlers; ++k) {
    set.cnf.Fkiss(std::string(kKinds[k % 6]) + "(#0,#" + std::to_string(k + 1) + ") nop()");
  }
  return set;
}

// Seconds per drag step of object #0 at this level: kSteps steps back and forth.
double DragStepSeconds(const char* level, TempDir& dir) {
  TimerHookRemove();
  if (!LoadSet(HandlerSet(), dir, AtLevel(level))) return -1;
  LayOut();
  if (!(ViewerFlags & kFlagFkissActive)) return -1;
  ObjectRecord& object = ObjectTable[ObjectNumberMap[0]];
  const uint16_t o = static_cast<uint16_t>(ObjectNumberMap[0]);
  const int16_t x = object.x[CurrentSet], y = object.y[CurrentSet];
  const auto w = static_cast<int16_t>(object.width + kStepX), h = static_cast<int16_t>(object.height + kStepY);
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < kSteps; ++i) {
    const bool there = i % 2 == 0;
    const int16_t fromX = object.x[CurrentSet], fromY = object.y[CurrentSet];
    object.x[CurrentSet] = static_cast<int16_t>(there ? x + kStepX : x);
    object.y[CurrentSet] = static_cast<int16_t>(there ? y + kStepY : y);
    ComposeRect(x, y, w, h);
    FkissObjectMoved(o, fromX, fromY);
  }
  return std::chrono::duration<double>(Clock::now() - start).count() / kSteps;
}

void BM_DragStepWith50CollisionHandlers(benchmark::State& state) {
  TempDir dir;
  double level1 = 0, level21 = 0;
  for (auto _ : state) {
    const double one = DragStepSeconds("1", dir), twoOne = DragStepSeconds("2.1", dir);
    if (one < 0 || twoOne < 0) {
      state.SkipWithError("the set did not load");
      return;
    }
    level1 += one;
    level21 += twoOne;
    state.SetIterationTime(twoOne * kSteps);
  }
  state.counters["ratio_to_level1"] = level21 / level1;
  state.counters["level1_step_us"] = level1 / static_cast<double>(state.iterations()) * 1e6;
  state.counters["step_us"] = level21 / static_cast<double>(state.iterations()) * 1e6;
}
BENCHMARK(BM_DragStepWith50CollisionHandlers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// 20,000 lines in a cycle of four: a press, a NOP with a comment, an IN and a STILLIN of a pair
// of objects (level 1 stores the IN and passes over the word it does not know), a comment line.
kisswriter::KissSet ScriptSet20000() {
  kisswriter::KissSet set = OverlapSet(448, 320);
  set.cnf.Fkiss("EventHandler");
  for (int i = 0; i < 5000; ++i) {
    const std::string a = std::to_string(i % 200), b = std::to_string((i + 7) % 200);
    set.cnf.Fkiss("press(#" + a + ")");
    set.cnf.Fkiss("  nop() ; and a comment after it");
    set.cnf.Fkiss("in(#" + a + ",#" + b + ") stillin(#" + a + ",#" + b + ")");
    set.cnf.Fkiss(" ; a line of comment only");
  }
  return set;
}

// Seconds to compile the script of the loaded set once more.
double CompileSeconds(const std::string& path) {
  DosFile* file = DosOpen(path.c_str(), "r");
  MacroWritePosition = 0;
  std::fill(EventTable, EventTable + EventSlotCount, uint16_t{0});
  const Clock::time_point start = Clock::now();
  FkissReadScript(file);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  DosClose(file);
  return seconds;
}

void BM_ParseScript20000Lines(benchmark::State& state) {
  TempDir dir;
  const kisswriter::KissSet set = ScriptSet20000();
  const std::string path = dir.File("BENCH.CNF");
  double level1 = 0, level21 = 0;
  uint16_t bytes1 = 0, bytes21 = 0;
  for (auto _ : state) {
    TimerHookRemove();
    if (!LoadSet(set, dir, AtLevel("1")) || !(ViewerFlags & kFlagFkissActive)) {
      state.SkipWithError("the set did not load at level 1");
      return;
    }
    level1 += CompileSeconds(path);
    bytes1 = MacroWritePosition;
    TimerHookRemove();
    if (!LoadSet(set, dir, AtLevel("2.1")) || !(ViewerFlags & kFlagFkissActive)) {
      state.SkipWithError("the set did not load at level 2.1");
      return;
    }
    const double seconds = CompileSeconds(path);
    level21 += seconds;
    bytes21 = MacroWritePosition;
    state.SetIterationTime(seconds);
  }
  state.counters["ratio_to_level1"] = level21 / level1;
  state.counters["level1_ms"] = level1 / static_cast<double>(state.iterations()) * 1e3;
  state.counters["macro_bytes_level1"] = bytes1;
  state.counters["macro_bytes"] = bytes21;
}
BENCHMARK(BM_ParseScript20000Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
