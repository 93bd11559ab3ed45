// Two small sets written as their authors would write them, run on the virtual clock and read back
// from the screen: a clock whose digits an alarm counts every second with variables, and a
// flip-book whose frames an alarm steps through a cel group.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "fkiss/fkiss_fixture.h"

namespace {

using namespace fkiss_fixture;

constexpr int kScreenX = 96, kScreenY = 80;  // where the 448 x 320 playfield lies on the screen

kw::KissSet WrittenSet(const std::string& cnfName) {
  kw::KissSet set;
  set.cnfName = cnfName;
  set.cnf.Playfield(448, 320).Palette("P.KCF");
  set.AddPalette("P.KCF", kw::Palette::Make(24, 16, 1, [](int, int c) {
    return kw::Rgb{static_cast<uint8_t>(c * 16), 0, static_cast<uint8_t>(255 - c * 16)};
  }));
  return set;
}

// ---------------------------------------------------------------------------------------------
// The clock: "MM:SS" in four seven-segment digits, objects #0 to #3 from the left, each with ten
// cels DpN.CEL (position p, digit N) drawn one on another; the script maps the one cel of each
// position that shows the time.

// Segments a to g of a 12 x 20 digit: (x, y, width, height) in the cel.
struct Segment {
  int x, y, w, h;
};
constexpr Segment kSegments[7] = {{2, 0, 8, 2},  {10, 2, 2, 7}, {10, 11, 2, 7}, {2, 18, 8, 2},
                                  {0, 11, 2, 7}, {0, 2, 2, 7},  {2, 9, 8, 2}};
// The lit segments of each digit, bit 0 = a.
constexpr uint8_t kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr uint8_t kDigitColour = 15;
constexpr int kDigitX[4] = {10, 26, 50, 66}, kDigitY = 10;

kw::Cel DigitCel(int digit) {
  kw::Cel cel = kw::Cel::Filled(4, 12, 20, 0);
  for (int s = 0; s < 7; ++s) {
    if (!(kDigitSegments[digit] >> s & 1)) continue;
    const Segment& g = kSegments[s];
    for (int y = g.y; y < g.y + g.h; ++y)
      for (int x = g.x; x < g.x + g.w; ++x) cel.At(x, y) = kDigitColour;
  }
  return cel;
}

std::string DigitFile(int position, int digit) {
  return "D" + std::to_string(position) + std::to_string(digit) + ".CEL";
}

// S and M are the seconds and minutes of the hour, shown by label 1: with an if-block for each digit,
// or, as level 4 allows, with one chain of elseif blocks for each position.
kw::KissSet ClockSet(bool elseIfChains) {
  kw::KissSet set = WrittenSet("CLOCK.CNF");
  for (int p = 0; p < 4; ++p)
    for (int d = 0; d < 10; ++d) {
      set.cnf.Cel({.object = p, .file = DigitFile(p, d)});
      set.AddCel(DigitFile(p, d), DigitCel(d));
    }
  const std::vector<kw::Position> positions = {
      {kDigitX[0], kDigitY}, {kDigitX[1], kDigitY}, {kDigitX[2], kDigitY}, {kDigitX[3], kDigitY}};
  set.cnf.Set(0, positions);
  set.cnf.Fkiss("EventHandler");
  set.cnf.Fkiss("begin() let(S,0) let(M,0) gosub(1) timer(1,1000)");
  set.cnf.Fkiss("alarm(1) timer(1,1000)");
  set.cnf.Fkiss("  add(S,S,1)");
  set.cnf.Fkiss("  ifequal(S,60) let(S,0) add(M,M,1) debug(\"a minute\") endif()");
  set.cnf.Fkiss("  ifequal(M,60) let(M,0) endif()");
  set.cnf.Fkiss("  gosub(1)");
  set.cnf.Fkiss("label(1)");
  set.cnf.Fkiss("  div(A,M,10) mod(B,M,10) div(C,S,10) mod(D,S,10)");
  set.cnf.Fkiss("  unmap(#0) unmap(#1) unmap(#2) unmap(#3)");
  const char* digitOf[4] = {"A", "B", "C", "D"};
  for (int p = 0; p < 4; ++p) {
    for (int d = 0; d < 10; ++d) {
      const std::string test = std::string(elseIfChains && d > 0 ? "else" : "") + "ifequal(" + digitOf[p] + "," +
                               std::to_string(d) + ")";
      set.cnf.Fkiss("  " + test + " map(\"" + DigitFile(p, d) + "\")" + (elseIfChains ? "" : " endif()"));
    }
    if (elseIfChains) set.cnf.Fkiss("  endif()");
  }
  return set;
}

// The time the screen shows, "MM:SS"; a position whose lit segments are no digit reads "?".
std::string TimeShown() {
  std::string shown;
  for (int p = 0; p < 4; ++p) {
    uint8_t lit = 0;
    for (int s = 0; s < 7; ++s) {
      const Segment& g = kSegments[s];
      const uint32_t x = static_cast<uint32_t>(kScreenX + kDigitX[p] + g.x + g.w / 2);
      const uint32_t y = static_cast<uint32_t>(kScreenY + kDigitY + g.y + g.h / 2);
      if (TheMachine().board->Chip().Vram().Read(y * 640 + x) == kDigitColour) lit |= 1 << s;
    }
    char digit = '?';
    for (int d = 0; d < 10; ++d)
      if (kDigitSegments[d] == lit) digit = static_cast<char>('0' + d);
    shown += digit;
    if (p == 1) shown += ':';
  }
  return shown;
}

std::string Clock(int seconds) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60 % 60, seconds % 60);
  return text;
}

class WrittenSets : public FkissTest {
 protected:
  // Runs the viewer on the set at the level with the machine's events recorded; each check runs
  // once the machine time since BEGIN has reached its millisecond, then the viewer quits.
  void RunChecking(const kw::KissSet& set, const char* level,
                   const std::vector<std::pair<int, std::function<void()>>>& checks) {
    TimerHookRemove();
    ASSERT_NO_FATAL_FAILURE(Start(set, kMode640x480, kViewerFlagsAtStart, AtLevel(level)));
    RecordTimedEvents();
    for (const auto& [at, check] : checks) {
      const int ms = at;
      script.When(
          [ms] {
            const std::vector<uint64_t> begun = TimesOf(kEventBegin, 0);
            return !begun.empty() && TheMachine().clock.NowMicros() >= begun[0] + static_cast<uint64_t>(ms) * 1000;
          },
          check);
    }
    script.Key(0, kKeyEsc).Play();
    ASSERT_NO_THROW(RunViewer());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(Out().find('\a'), std::string::npos) << "the set is sound, so nothing is reported: " << Out();
    EXPECT_EQ(Err(), "");
  }
};
struct ClockCase {
  const char* level;
  bool elseIfChains;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
  *os << "level " << c.level << (c.elseIfChains ? ", elseif chains" : ", if-blocks");
}

class Clocks : public WrittenSets, public ::testing::WithParamInterface<ClockCase> {};

// Read half a second into each second, the clock shows the seconds since BEGIN: every ten seconds
// for ten minutes, and each second around the first minute's end and the tenth.
TEST_P(Clocks, TheClockShowsTheTimeSinceBegin) {
  std::vector<int> seconds;
  for (int s = 0; s <= 600; s += 10) seconds.push_back(s);
  for (int s : {1, 2, 9, 11, 58, 59, 61, 62, 599, 601}) seconds.push_back(s);
  std::sort(seconds.begin(), seconds.end());
  std::vector<std::pair<int, std::function<void()>>> checks;
  for (int s : seconds)
    checks.push_back({s * 1000 + 500, [s] { EXPECT_EQ(TimeShown(), Clock(s)) << s << " s after BEGIN"; }});
  ASSERT_NO_FATAL_FAILURE(RunChecking(ClockSet(GetParam().elseIfChains), GetParam().level, checks));
  std::string minutes;
  for (int m = 0; m < 10; ++m) minutes += "a minute\n";
  EXPECT_NE(Out().find(minutes), std::string::npos) << Out();
  EXPECT_EQ(Out().find(minutes + "a minute"), std::string::npos) << "ten minutes, not more: " << Out();
}

// ---------------------------------------------------------------------------------------------
// The flip-book: four 20 x 20 frame cels of object #0 at (100, 100), colours 1 to 4, in the group
// !Walk with frames 0 to 3 (all but the first start unmapped); a body of no frame, colour 5, at
// (140, 100); and a blink, colour 6, at (180, 100) in frames 1 and 3. Every quarter second the alarm
// steps to the next frame, round to 0 after 3.

constexpr int kFrameX = kScreenX + 110, kBodyX = kScreenX + 150, kBlinkX = kScreenX + 190, kBookY = kScreenY + 110;

kw::KissSet FlipBookSet() {
  kw::KissSet set = WrittenSet("FLIP.CNF");
  const char* frameTags[4] = {"!Walk :0", "%u !Walk :1", "%u !Walk :2", "%u !Walk :3"};
  for (int f = 0; f < 4; ++f) {
    const std::string name = "F" + std::to_string(f) + ".CEL";
    set.cnf.Cel({.object = 0, .file = name, .comment = frameTags[f]});
    set.AddCel(name, kw::Cel::Filled(4, 20, 20, static_cast<uint8_t>(f + 1)));
  }
  set.cnf.Cel({.object = 1, .file = "BODY.CEL", .comment = "!Walk"});
  set.cnf.Cel({.object = 2, .file = "BLINK.CEL", .comment = "%u"});
  set.cnf.Line(";!Walk :1 3");
  set.AddCel("BODY.CEL", kw::Cel::Filled(4, 20, 20, 5));
  set.AddCel("BLINK.CEL", kw::Cel::Filled(4, 20, 20, 6));
  set.cnf.Set(0, std::vector<kw::Position>{{100, 100}, {140, 100}, {180, 100}});
  set.cnf.Fkiss("EventHandler");
  set.cnf.Fkiss("begin() timer(1,250)");
  set.cnf.Fkiss("alarm(1) letframe(F,!Walk) add(F,F,1) mod(F,F,4) setframe(!Walk,F) timer(1,250)");
  return set;
}

uint8_t ScreenPixel(int x, int y) {
  return TheMachine().board->Chip().Vram().Read(static_cast<uint32_t>(y) * 640 + static_cast<uint32_t>(x));
}

// The frame cel, body and blink as shown: the frame cel's colour digit, "B" or "-", "K" or "-".
std::string BookShown() {
  const uint8_t frame = ScreenPixel(kFrameX, kBookY);
  std::string shown(1, frame >= 1 && frame <= 4 ? static_cast<char>('0' + frame - 1) : '?');
  shown += ScreenPixel(kBodyX, kBookY) == 5 ? 'B' : '-';
  shown += ScreenPixel(kBlinkX, kBookY) == 6 ? 'K' : '-';
  return shown;
}

TEST_F(WrittenSets, TheFlipBookShowsItsFramesInTurnEveryQuarterSecond) {
  std::vector<std::string> shown;
  std::vector<std::pair<int, std::function<void()>>> checks;
  for (int step = 0; step < 10; ++step) checks.push_back({step * 250 + 125, [&] { shown.push_back(BookShown()); }});
  ASSERT_NO_FATAL_FAILURE(RunChecking(FlipBookSet(), "4", checks));
  EXPECT_EQ(shown, (std::vector<std::string>{"0B-", "1BK", "2B-", "3BK", "0B-", "1BK", "2B-", "3BK", "0B-", "1BK"}));
}

// At level 3 the groups and tags are comments: every cel shows, the first frame in front, and the
// picture never changes; the group words are passed over as unknown without a word, and the rest of
// the alarm runs.
TEST_F(WrittenSets, AtLevelThreeTheFlipBookStandsStill) {
  std::vector<std::string> shown;
  std::vector<std::pair<int, std::function<void()>>> checks;
  for (int step = 0; step < 6; ++step) checks.push_back({step * 250 + 125, [&] { shown.push_back(BookShown()); }});
  ASSERT_NO_FATAL_FAILURE(RunChecking(FlipBookSet(), "3", checks));
  EXPECT_EQ(shown, std::vector<std::string>(6, "0BK"));
  EXPECT_EQ(TimesOf(kEventAlarm, 1).size(), 5u) << "the alarm still restarts itself, each quarter second before the last look";
}

INSTANTIATE_TEST_SUITE_P(Levels, Clocks,
                         ::testing::Values(ClockCase{"3", false}, ClockCase{"4", false}, ClockCase{"4", true}));

}  // namespace
