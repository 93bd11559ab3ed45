// FKiSS: compiling a script of 5000 lines, as a ratio to reading the configuration's bytes; an
// animation whose alarms move or map 50 cels every 10 ms, run for 10 s of virtual time in the
// viewer's loop, as a ratio to composing the full picture once per 10 ms; and 100,000 arithmetic
// actions of a level-3 script, as a ratio to running as many NOPs the same way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "display/board_detect.h"
#include "display/display_mode.h"
#include "fkiss/fkiss.h"
#include "fkiss/fkiss_tables.h"
#include "fkiss/fkiss_variables.h"
#include "input/mouse.h"
#include "kisswriter/kiss_writer.h"
#include "pc98/dos/dos_file.h"
#include "render/compositor.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "support/program_harness.h"
#include "viewer/layout.h"
#include "viewer/viewer_loop.h"
#include "tick/timer_hook.h"

#include "animation_run.h"

namespace {

namespace kw = kisswriter;
using namespace animation_run;
using WallClock = std::chrono::steady_clock;

constexpr int kObjects = 64;

// kObjects objects of one 40 x 40 cel each on a grid, over a full-playfield background.
kw::KissSet GridSet(const std::vector<std::string>& script) {
  kw::KissSet set;
  set.cnfName = "ANIM.CNF";
  set.cnf.Playfield(600, 400).Palette("P.KCF");
  set.AddPalette("P.KCF", kw::Palette::Make(24, 16, 10, [](int g, int c) {
    return kw::Rgb{static_cast<uint8_t>(c * 16), static_cast<uint8_t>(g * 20), static_cast<uint8_t>(255 - c * 16)};
  }));
  std::vector<kw::Position> positions;
  for (int i = 0; i < kObjects; ++i) {
    const std::string name = "C" + std::to_string(i) + ".CEL";
    set.AddCel(name, kw::Cel::Filled(4, 40, 40, static_cast<uint8_t>(1 + i % 14)));
    set.cnf.Cel({.object = i, .file = name});
    positions.push_back({20 + (i % 8) * 70, 10 + (i / 8) * 48});
  }
  set.AddCel("BACK.CEL", kw::Cel::Filled(4, 600, 400, 15));
  set.cnf.Cel({.object = kObjects, .file = "BACK.CEL"});
  positions.push_back({0, 0});
  set.cnf.Set(0, positions);
  set.cnf.Fkiss("EventHandler");
  for (const std::string& line : script) set.cnf.Fkiss(line);
  return set;
}

// 5000 lines in a cycle of four: an alarm with a timer, an action the parser looks up in the
// keyword table and stores in one byte, a press on an object, and an unmap of a cel by name.
std::vector<std::string> LongScript() {
  std::vector<std::string> lines;
  for (int i = 0; lines.size() < 5000; ++i) {
    const int o = i % kObjects;
    lines.push_back("alarm(" + std::to_string(i % 200) + ") timer(" + std::to_string((i + 1) % 200) + ",40)");
    lines.push_back("  nop() ; and a comment after it");
    lines.push_back("press(#" + std::to_string(o) + ")");
    lines.push_back("  unmap(\"C" + std::to_string((o + 1) % kObjects) + ".CEL\")");
  }
  return lines;
}

uint64_t ReadBytes(const std::string& path, std::vector<char>& buffer) {
  uint64_t total = 0;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  for (size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0;) total += got;
  std::fclose(f);
  return total;
}

void BM_ParseScript5000Lines(benchmark::State& state) {
  TempDir dir;
  if (!StartSet(GridSet(LongScript()), dir)) {
    state.SkipWithError("the set did not load");
    return;
  }
  const std::string path = dir.File("ANIM.CNF");
  const uint16_t compiled = MacroWritePosition;
  std::vector<char> buffer(1 << 16);
  double floorSeconds = 0, parseSeconds = 0;
  for (auto _ : state) {
    const auto floorStart = WallClock::now();
    benchmark::DoNotOptimize(ReadBytes(path, buffer));
    const auto floorEnd = WallClock::now();

    DosFile* file = DosOpen(path.c_str(), "r");
    MacroWritePosition = 0;
    std::fill(EventTable, EventTable + EventSlotCount, uint16_t{0});
    const auto parseStart = WallClock::now();
    FkissReadScript(file);
    const auto parseEnd = WallClock::now();
    DosClose(file);
    if (MacroWritePosition != compiled) {
      state.SkipWithError("the script compiled differently");
      return;
    }
    floorSeconds += std::chrono::duration<double>(floorEnd - floorStart).count();
    const double seconds = std::chrono::duration<double>(parseEnd - parseStart).count();
    parseSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["ratio_to_read"] = floorSeconds > 0 ? parseSeconds / floorSeconds : 0;
  state.counters["macro_bytes"] = compiled;
}
BENCHMARK(BM_ParseScript5000Lines)->UseManualTime()->Unit(benchmark::kMillisecond);

// Two alarms take turns every 10 ms; each moves 25 objects by 3 pixels (there and back) and
// changes the mask of 25 others: 50 cels every 10 ms.
std::vector<std::string> AnimationScript() {
  std::string there = "alarm(0) timer(1,10)", back = "alarm(1) timer(0,10)";
  for (int o = 0; o < 25; ++o) {
    there += " move(#" + std::to_string(o) + ",3,0)";
    back += " move(#" + std::to_string(o) + ",-3,0)";
  }
  for (int o = 25; o < 50; ++o) {
    there += " altmap(#" + std::to_string(o) + ")";
    back += " altmap(#" + std::to_string(o) + ")";
  }
  // A line is read in pieces of 254 characters: each action on a line of its own.
  std::vector<std::string> lines = {"begin() timer(0,10)"};
  for (const std::string& handler : {there, back}) {
    size_t at = 0;
    for (size_t next; (next = handler.find(' ', at)) != std::string::npos; at = next + 1) {
      lines.push_back(handler.substr(at, next - at));
    }
    lines.push_back(handler.substr(at));
  }
  return lines;
}

void BM_Animation50CelsEvery10ms(benchmark::State& state) {
  TempDir dir;
  const kw::KissSet set = GridSet(AnimationScript());
  Figures figures;
  for (auto _ : state) {
    if (!StartSet(set, dir)) {
      state.SkipWithError("the set did not load");
      return;
    }
    RunAnimation(state, figures);
  }
  ReportAnimation(state, figures);
}
BENCHMARK(BM_Animation50CelsEvery10ms)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// 100,000 actions in ten handlers of 10,000: each repeats a block of 100 actions 100 times, so
// that no handler comes near the 100,000 actions a handler that jumped may run, and the blocks
// stay far inside the script's space. Label 1 holds the arithmetic, a cycle of five that keeps its
// numbers small (no overflow); label 2 as many NOPs. Every handler counts itself in N when its
// repeat is done, in both scripts alike.
constexpr int kHandlers = 10, kRepeats = 100, kBlockActions = 100;
constexpr int kArithmeticAlarm = 0, kNopAlarm = 20;

std::vector<std::string> ArithmeticScript() {
  std::vector<std::string> lines = {"label(1)"};
  const char* const cycle[] = {"add(A,A,1)", "mod(A,A,997)", "sub(B,A,7)", "mul(C,B,3)", "div(D,C,5)"};
  for (int i = 0; i < kBlockActions; ++i) lines.push_back(cycle[i % 5]);
  lines.push_back("label(2)");
  for (int i = 0; i < kBlockActions; ++i) lines.push_back("nop()");
  for (int h = 0; h < kHandlers; ++h) {
    lines.push_back("alarm(" + std::to_string(kArithmeticAlarm + h) + ") repeat(1," + std::to_string(kRepeats) +
                    ") add(N,N,1)");
    lines.push_back("alarm(" + std::to_string(kNopAlarm + h) + ") repeat(2," + std::to_string(kRepeats) +
                    ") add(N,N,1)");
  }
  return lines;
}

double RunHandlers(int firstAlarm) {
  const auto start = WallClock::now();
  for (int h = 0; h < kHandlers; ++h) FkissRaise(kEventAlarm, static_cast<uint16_t>(firstAlarm + h));
  return std::chrono::duration<double>(WallClock::now() - start).count();
}

int32_t& Variable(char name) { return VariableValues[name - 'A']; }

void BM_Arithmetic100000Actions(benchmark::State& state) {
  TempDir dir;
  Profile profile;
  profile.autoexecSet.emplace_back("FKISSLEVEL", "3");
  if (!StartSet(GridSet(ArithmeticScript()), dir, profile)) {
    state.SkipWithError("the set did not load");
    return;
  }
  double arithmeticSeconds = 0, nopSeconds = 0;
  for (auto _ : state) {
    const int32_t a = Variable('A'), n = Variable('N');
    const double arithmetic = RunHandlers(kArithmeticAlarm);
    nopSeconds += RunHandlers(kNopAlarm);
    // Each handler adds its block's 20 increments 100 times to A, modulo 997; and 1 to N.
    if (Variable('A') != (a + kHandlers * kRepeats * kBlockActions / 5) % 997 || Variable('N') != n + 2 * kHandlers) {
      state.SkipWithError("a handler did not run to its end");
      return;
    }
    arithmeticSeconds += arithmetic;
    state.SetIterationTime(arithmetic);
  }
  state.counters["ratio_to_nops"] = nopSeconds > 0 ? arithmeticSeconds / nopSeconds : 0;
  state.counters["actions"] = kHandlers * kRepeats * kBlockActions;
}
BENCHMARK(BM_Arithmetic100000Actions)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
