// setkcf and letkcf of level 4: the palette file a cel's colours come from, changed and read by the
// script, as the screen shows it.
#include <functional>

#include "fkiss/fkiss_fixture.h"

namespace {

using namespace fkiss_fixture;

// A 448 x 320 playfield at (96, 80) on the screen, two palette files of different colours, and one
// filled 20 x 20 cel of colour 3 per object:
//   #0 4-bit, palette file 0, at (10, 10)
//   #1 8-bit, palette file 0, at (60, 10)
//   #2 4-bit, palette file 1, at (110, 10): what #0 looks like in file 1
//   #3 4-bit, palette file 0, at (160, 10): what #0 looks like in file 0
kw::KissSet PaletteSet(const std::string& script) {
  kw::KissSet set;
  set.cnfName = "PF.CNF";
  set.cnf.Playfield(448, 320).Palette("P.KCF").Palette("Q.KCF");
  set.AddPalette("P.KCF", kw::Palette::Make(24, 16, 1, [](int, int c) {
    return kw::Rgb{static_cast<uint8_t>(c * 16), 0, 0};
  }));
  set.AddPalette("Q.KCF", kw::Palette::Make(24, 16, 1, [](int, int c) {
    return kw::Rgb{0, static_cast<uint8_t>(c * 16), 0};
  }));
  const int depth[] = {4, 8, 4, 4}, palette[] = {0, 0, 1, 0};
  for (int i = 0; i < 4; ++i) {
    const std::string name = "C" + std::to_string(i) + ".CEL";
    set.cnf.Cel({.object = i, .file = name, .palette = palette[i]});
    set.AddCel(name, kw::Cel::Filled(depth[i], 20, 20, 3));
  }
  set.cnf.Set(0, std::vector<kw::Position>{{10, 10}, {60, 10}, {110, 10}, {160, 10}});
  set.cnf.Fkiss("EventHandler");
  set.cnf.Fkiss(script);
  return set;
}

constexpr int kScreenX = 96, kScreenY = 80;
int CelX(int object) { return kScreenX + 20 + 50 * object; }
constexpr int kCelY = kScreenY + 20;

struct KcfCase {
  const char* what;
  const char* level;
  const char* script;
  // Which reference cel #0 and #1 look like afterwards: #2 (file 1) or #3 (file 0).
  int zeroLooksLike, oneLooksLike;
  // A line the script's DEBUG prints, where it prints one.
  const char* debug;
};

void PrintTo(const KcfCase& c, std::ostream* os) { *os << c.what; }

class PaletteFiles : public FkissTest, public ::testing::WithParamInterface<KcfCase> {};

TEST_P(PaletteFiles, ColourTheCelsAsTheScriptSays) {
  const KcfCase& c = GetParam();
  TimerHookRemove();
  ASSERT_NO_FATAL_FAILURE(Start(PaletteSet(c.script), kMode640x480, kViewerFlagsAtStart, AtLevel(c.level)));
  uint8_t zero = 0, one = 0, inFileOne = 0, inFileZero = 0;
  script.After(100, [&] {
    zero = Pixel(CelX(0), kCelY);
    one = Pixel(CelX(1), kCelY);
    inFileOne = Pixel(CelX(2), kCelY);
    inFileZero = Pixel(CelX(3), kCelY);
  });
  script.Key(50, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  ASSERT_TRUE(script.Done());
  ASSERT_NE(inFileOne, inFileZero) << "the two files colour the cels apart";
  EXPECT_EQ(zero, c.zeroLooksLike == 2 ? inFileOne : inFileZero);
  EXPECT_EQ(one == inFileOne, c.oneLooksLike == 2);
  if (*c.debug) {
    EXPECT_NE(Out().find(std::string(c.debug) + "\n"), std::string::npos) << Out();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kcf, PaletteFiles,
    ::testing::Values(
        KcfCase{"setkcf colours a 4-bit cel from the other file, letkcf reads it", "4",
                "begin() setkcf(#0,1) letkcf(K,#0) ifequal(K,1) debug(\"file 1\") endif()", 2, 3, "file 1"},
        KcfCase{"a variable may name the object", "4", "begin() let(O,0) let(F,1) setkcf(O,F)", 2, 3, ""},
        KcfCase{"a number that names no file changes nothing", "4",
                "begin() setkcf(#0,2) letkcf(K,#0) ifequal(K,0) debug(\"file 0\") endif()", 3, 3, "file 0"},
        KcfCase{"an 8-bit cel keeps the colours it was read with", "4",
                "begin() setkcf(#1,1) letkcf(K,#1) ifequal(K,0) debug(\"kept\") endif()", 3, 3, "kept"},
        KcfCase{"at level 3 the words are unknown", "3", "begin() setkcf(#0,1)", 3, 3, ""}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
