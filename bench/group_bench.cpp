// FKiSS level 4: a frame animation of 50 cels in 25 groups of two frames, every group turned to
// its other frame every 10 ms by setframe, run for 10 s of virtual time in the viewer's loop, as a
// ratio to composing the full picture once per 10 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "animation_run.h"

namespace {

namespace kw = kisswriter;
using namespace animation_run;

constexpr int kGroups = 25;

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

void BM_FrameAnimation50CelsEvery10ms(benchmark::State& state) {
  TempDir dir;
  const kw::KissSet set = FrameSet();
  Profile profile;
  profile.autoexecSet.emplace_back("FKISSLEVEL", "4");
  Figures figures;
  uint64_t turns = 0;
  for (auto _ : state) {
    if (!StartSet(set, dir, profile)) {
      state.SkipWithError("the set did not load");
      return;
    }
    // Counts the frames the first group showed, by its frame-1 cel's mask at each yield.
    RunAnimation(state, figures, [last = CelTable[2].setMask, &turns]() mutable {
      if (CelTable[2].setMask != last) ++turns, last = CelTable[2].setMask;
    });
  }
  ReportAnimation(state, figures);
  // A figure of an animation that stood still would mean nothing: the frames turned must be there.
  const double runs = static_cast<double>(state.iterations());
  state.counters["frame_turns_per_virtual_s"] = static_cast<double>(turns) / runs / (kVirtualMicros / 1e6);
}
BENCHMARK(BM_FrameAnimation50CelsEvery10ms)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
