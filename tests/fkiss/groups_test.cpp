// Cel groups and frames of level 4, ghosts and translucency: the cel lines' "%" tags and "!" groups,
// setframe and letframe on the screen, groups as the targets of actions and click events, ghosted
// cels that let clicks through, and translucent cels drawn as a screen over what lies behind.
#include <functional>

#include "fkiss/cel_groups.h"
#include "fkiss/fkiss_fixture.h"

namespace {

using namespace fkiss_fixture;

// A 448 x 320 playfield at (96, 80) on the screen; every object has one filled 4-bit cel of its own
// colour (cel i + 1 is object #i), with these comments on its line:
//   #0 20 x 20 colour 1 at (10, 10)    "!Anim :0"
//   #1 20 x 20 colour 2 at (60, 10)    "!Anim :1 3"
//   #2 20 x 20 colour 3 at (110, 10)   "!Anim" (in the group, for no frame)
//   #3 20 x 20 colour 4 at (160, 10)   "%u !Other", and the line ";!Anim :2" after it
//   #4 30 x 30 colour 5 at (200, 100)  "%g", in front of #5
//   #5 30 x 30 colour 6 at (200, 100)
//   #6 32 x 32 colour 7 at (301, 200)  "%t128 !Veil", in front of #7
//   #7 32 x 32 colour 8 at (301, 200)  "!Veil"
kw::KissSet GroupSet(const std::vector<std::string>& lines) {
  kw::KissSet set;
  set.cnfName = "GR.CNF";
  set.cnf.Playfield(448, 320).Palette("P.KCF");
  set.AddPalette("P.KCF", kw::Palette::Make(24, 16, 1, [](int, int c) {
    return kw::Rgb{static_cast<uint8_t>(c * 16), 0, static_cast<uint8_t>(255 - c * 16)};
  }));
  struct Made {
    uint16_t size;
    const char* comment;
  };
  const Made made[] = {{20, "!Anim :0"}, {20, "!Anim :1 3"}, {20, "!Anim"}, {20, "%u !Other"},
                       {30, "%g"},       {30, ""},           {32, "%t128 !Veil"}, {32, "!Veil"}};
  for (int i = 0; i < 8; ++i) {
    const std::string name = "C" + std::to_string(i) + ".CEL";
    set.cnf.Cel({.object = i, .file = name, .comment = made[i].comment});
    if (i == 3) set.cnf.Line(";!Anim :2");
    set.AddCel(name, kw::Cel::Filled(4, made[i].size, made[i].size, static_cast<uint8_t>(i + 1)));
  }
  set.cnf.Set(0, std::vector<kw::Position>{{10, 10}, {60, 10}, {110, 10}, {160, 10}, {200, 100}, {200, 100},
                                           {301, 200}, {301, 200}});
  set.cnf.Fkiss("EventHandler");
  for (const std::string& line : lines) set.cnf.Fkiss(line);
  return set;
}

// Screen points: the centre of each of the first four cels, of the ghost's pair, of the veil's.
constexpr int kScreenX = 96, kScreenY = 80;
constexpr int kFrameCelX[4] = {kScreenX + 20, kScreenX + 70, kScreenX + 120, kScreenX + 170};
constexpr int kFrameCelY = kScreenY + 20;
constexpr int kGhostX = kScreenX + 215, kGhostY = kScreenY + 115;
constexpr int kVeilX = kScreenX + 301, kVeilY = kScreenY + 200, kVeilSize = 32;

class GroupTest : public FkissTest {
 protected:
  // Runs the viewer on the set at the level, with the input; `seen` is called while the viewer
  // still shows the set, after the input.
  void Run(const std::vector<std::string>& lines, const char* level,
           const std::function<void(InputScript&)>& input = nullptr, const std::function<void()>& seen = nullptr) {
    TimerHookRemove();
    ASSERT_NO_FATAL_FAILURE(Start(GroupSet(lines), kMode640x480, kViewerFlagsAtStart, AtLevel(level)));
    if (input) input(script);
    script.After(100, [seen] {
      if (seen) seen();
    });
    script.Key(50, kKeyEsc).Play();
    ASSERT_NO_THROW(RunViewer());
    EXPECT_TRUE(script.Done());
  }
  // The four frame cels as the screen shows them: the digit of each cel shown, "-" for none.
  static std::string FrameCelsShown() {
    std::string shown;
    for (int i = 0; i < 4; ++i) shown += Pixel(kFrameCelX[i], kFrameCelY) == i + 1 ? static_cast<char>('A' + i) : '-';
    return shown;
  }
  // Clicks the left button at a screen point.
  static void Click(InputScript& s, int x, int y) {
    s.Move(50, x - kPointerX, y - kPointerY).Buttons(100, true, false).Buttons(50, false, false);
  }
};

struct FrameCase {
  const char* what;
  const char* level;
  std::vector<std::string> lines;
  std::string shown;  // FrameCelsShown after BEGIN
  std::string out;    // what the script wrote
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.what; }

class Frames : public GroupTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(Frames, ShowTheCelsOfTheFrameChosen) {
  const FrameCase& c = GetParam();
  std::string shown;
  ASSERT_NO_FATAL_FAILURE(Run(c.lines, c.level, nullptr, [&] { shown = FrameCelsShown(); }));
  EXPECT_EQ(shown, c.shown);
  EXPECT_NE(Out().find(c.out), std::string::npos) << Out();
}

INSTANTIATE_TEST_SUITE_P(
    Groups, Frames,
    ::testing::Values(
        FrameCase{"before any setframe the cel lines say what shows, and %u starts unmapped", "4",
                  {"begin() letframe(F,!Anim) ifequal(F,0) debug(\"frame 0\") endif()"}, "ABC-", "frame 0"},
        FrameCase{"setframe shows the frame's cels and unmaps the others; a cel of no frame stays", "4",
                  {"begin() setframe(!Anim,1)"}, "-BC-", ""},
        FrameCase{"a cel of several frames shows in each", "4", {"begin() setframe(!Anim,3)"}, "-BC-", ""},
        FrameCase{"a frame given on a ;! line, of a cel that started unmapped", "4", {"begin() setframe(!Anim,2)"},
                  "--CD", ""},
        FrameCase{"a frame that no cel has leaves only the cels of no frame", "4", {"begin() setframe(!Anim,9)"},
                  "--C-", ""},
        FrameCase{"the frame from a variable, read back by letframe", "4",
                  {"begin() let(N,1) add(N,N,2) setframe(!anim,N) letframe(F,!ANIM) ifequal(F,3) debug(\"three\") "
                   "endif()"},
                  "-BC-", "three"},
        FrameCase{"map, unmap and altmap take a group: each of its cels", "4",
                  {"begin() unmap(!Anim) map(!Other)"}, "---D", ""},
        FrameCase{"altmap toggles each cel of the group on its own", "4", {"begin() altmap(!Anim)"}, "---D", ""},
        FrameCase{"a group nobody declared is reported and its action dropped", "4",
                  {"begin() setframe(!Nobody,1) debug(\"on\")"}, "ABC-", "\aUnknown Group !NOBODY\n"},
        FrameCase{"setframe on an object is no group", "4", {"begin() setframe(#1,1) debug(\"on\")"}, "ABC-",
                  "\aNot a group\n"},
        FrameCase{"at level 3 the groups and tags are comments and setframe an unknown word", "3",
                  {"begin() setframe(!Anim,1) debug(\"on\")"}, "ABCD", "on"}));

// ifmapped's one-argument block with every cel of the group unmapped writes nothing, and with one
// mapped writes: the unmapped cels of frame 2 and the rest.
TEST_F(GroupTest, IfMappedOnAGroupAsksEachOfItsCels) {
  ASSERT_NO_FATAL_FAILURE(Run({"begin() unmap(!Anim) ifmapped(!Anim) debug(\"none\") endif() map(#3) "
                               "ifmapped(!Anim) debug(\"one\") endif()"},
                              "4"));
  EXPECT_EQ(Out().find("none"), std::string::npos) << Out();
  EXPECT_NE(Out().find("one"), std::string::npos) << Out();
}

struct ClickCase {
  const char* what;
  const char* level;
  std::vector<std::string> lines;
  int x, y;         // where the click lands on the screen
  std::string out;  // the DEBUG lines the click wrote, in order
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.what; }

class Clicks : public GroupTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Clicks, RunTheHandlersOfWhatWasHit) {
  const ClickCase& c = GetParam();
  size_t before = 0;
  ASSERT_NO_FATAL_FAILURE(Run(
      c.lines, c.level, [&](InputScript& s) { s.After(0, [&] { before = Out().size(); }); Click(s, c.x, c.y); }));
  EXPECT_EQ(Out().substr(before), c.out) << Out();
}

const std::vector<std::string> kGhostPair = {"press(#4) debug(\"front\")", "press(#5) debug(\"behind\")"};
std::vector<std::string> With(std::vector<std::string> lines, const std::string& line) {
  lines.push_back(line);
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Groups, Clicks,
    ::testing::Values(
        ClickCase{"catch, drop and press of a group run for its cels, after the cel's own", "4",
                  {"catch(!Anim) debug(\"group catch\")", "catch(#1) debug(\"own catch\")",
                   "drop(!Anim) debug(\"group drop\")", "press(!Anim) debug(\"group press\")"},
                  kFrameCelX[1], kFrameCelY, "own catch\ngroup catch\ngroup press\ngroup drop\n"},
        ClickCase{"a cel of two groups runs both", "4",
                  {"release(!Other) debug(\"other\")", "release(!Anim) debug(\"anim\")", "begin() map(#3)"},
                  kFrameCelX[3], kFrameCelY, "anim\nother\n"},
        ClickCase{"a cel of no group runs none", "4", {"press(!Anim) debug(\"group\")"}, kGhostX, kGhostY, ""},
        ClickCase{"a cel started ghosted lets the click through to the cel behind", "4", kGhostPair, kGhostX,
                  kGhostY, "behind\n"},
        ClickCase{"ghost 0 takes it back", "4", With(kGhostPair, "begin() ghost(#4,0)"), kGhostX, kGhostY,
                  "front\n"},
        ClickCase{"ghost without its value ghosts; with both ghosted the click hits nothing", "4",
                  With(kGhostPair, "begin() ghost(#5)"), kGhostX, kGhostY, ""},
        ClickCase{"a group can be ghosted", "4", {"press(#7) debug(\"behind the veil\")", "begin() ghost(!Veil,1)"},
                  kVeilX + 5, kVeilY + 5, ""},
        ClickCase{"an unseen cel is still hit", "4",
                  {"press(#6) debug(\"veil\")", "begin() transparent(#6,200)"}, kVeilX + 5, kVeilY + 5,
                  "veil\n"},
        ClickCase{"at level 3 %g is a comment", "3", kGhostPair, kGhostX, kGhostY, "front\n"}));

// At level 3 ghost is known: the press handler that ghosts the front cel sends the next click behind.
TEST_F(GroupTest, GhostAtLevelThreeSendsTheNextClickThrough) {
  size_t before = 0;
  ASSERT_NO_FATAL_FAILURE(Run(With(kGhostPair, "release(#4) ghost(#4,1)"), "3", [&](InputScript& s) {
    s.After(0, [&] { before = Out().size(); });
    Click(s, kGhostX, kGhostY);
    s.Buttons(100, true, false).Buttons(50, false, false);
  }));
  EXPECT_EQ(Out().substr(before), "front\nbehind\n");
}

// The veil's square as the screen shows it: 1 where the veil's colour shows, 0 where the cel
// behind it does; anything else fails.
std::vector<uint8_t> VeilPattern(int x, int y) {
  std::vector<uint8_t> seen;
  for (int r = 0; r < kVeilSize; ++r)
    for (int c = 0; c < kVeilSize; ++c) {
      const uint8_t v = TheMachine().board->Chip().Vram().Read(static_cast<uint32_t>((y + r) * 640 + x + c));
      EXPECT_TRUE(v == 7 || v == 8) << "at " << c << ", " << r << ": " << int{v};
      seen.push_back(v == 7);
    }
  return seen;
}
size_t Shown(const std::vector<uint8_t>& pattern) { return static_cast<size_t>(std::count(pattern.begin(), pattern.end(), 1)); }

struct VeilCase {
  const char* what;
  const char* level;
  std::vector<std::string> lines;
  size_t shown;  // of the veil's 1024 pixels
  std::string out;
};

void PrintTo(const VeilCase& c, std::ostream* os) { *os << c.what; }

class Veils : public GroupTest, public ::testing::WithParamInterface<VeilCase> {};

TEST_P(Veils, ShowTheirShareOfPixels) {
  const VeilCase& c = GetParam();
  std::vector<uint8_t> pattern;
  ASSERT_NO_FATAL_FAILURE(Run(c.lines, c.level, nullptr, [&] { pattern = VeilPattern(kVeilX, kVeilY); }));
  EXPECT_EQ(Shown(pattern), c.shown);
  EXPECT_NE(Out().find(c.out), std::string::npos) << Out();
}

INSTANTIATE_TEST_SUITE_P(
    Translucency, Veils,
    ::testing::Values(
        VeilCase{"%t128 shows half of the cel", "4", {"begin() lettransparent(T,#6) ifequal(T,128) debug(\"128\") endif()"},
                 512, "128"},
        VeilCase{"transparent adds to the value: 192 shows a quarter", "4", {"begin() transparent(#6,64)"}, 256, ""},
        VeilCase{"and takes away: 64 shows three quarters", "4", {"begin() let(D,-64) transparent(#6,D)"}, 768, ""},
        VeilCase{"kept at 0: opaque", "4", {"begin() transparent(#6,-1000)"}, 1024, ""},
        VeilCase{"kept at 255: unseen", "4",
                 {"begin() transparent(#6,1000) lettransparent(T,#6) ifequal(T,255) debug(\"255\") endif()"}, 0,
                 "255"},
        VeilCase{"a group of cels that differ reads -1", "4",
                 {"begin() lettransparent(T,!Veil) ifequal(T,-1) debug(\"mixed\") endif()"}, 512, "mixed"},
        VeilCase{"at level 3 %t is a comment: opaque until transparent", "3",
                 {"begin() lettransparent(T,#6) ifequal(T,0) debug(\"opaque\") endif()"}, 1024, "opaque"},
        VeilCase{"transparent is a word of level 3", "3", {"begin() transparent(#6,128)"}, 512, ""}));

// The screen is tied to the cel: moved by an odd step, it shows the same pixels of it; and a
// rectangle composed from a column and row inside the cel, odd or even, draws the pixels the whole
// did.
TEST_F(GroupTest, TheScreenMovesWithTheCelAndCutsDrawTheSamePixels) {
  constexpr int16_t kCutWidth = 24;
  std::vector<uint8_t> before, moved, cutOdd, cutEven;
  // At 200, unlike at 128, the screen is not the same when shifted by an even number of columns.
  ASSERT_NO_FATAL_FAILURE(Run({"begin() transparent(#6,72)", "press(#0) move(#6,3,1) move(#7,3,1)"}, "4",
                              [&](InputScript& s) {
    s.After(50, [&] { before = VeilPattern(kVeilX, kVeilY); });
    Click(s, kFrameCelX[0], kFrameCelY);
    s.After(50, [&] {
      moved = VeilPattern(kVeilX + 3, kVeilY + 1);
      // A width of 24 keeps the rectangle's left edge where it is asked for.
      for (const int cut : {5, 12}) {
        PaintVram(0xEE);
        ComposeRect(static_cast<int16_t>(kVeilX + 3 + cut + ScrollOriginX),
                    static_cast<int16_t>(kVeilY + 1 + cut + ScrollOriginY), kCutWidth,
                    static_cast<int16_t>(kVeilSize - cut));
        std::vector<uint8_t> pattern;
        for (int r = cut; r < kVeilSize; ++r)
          for (int c = cut; c < std::min(cut + kCutWidth, kVeilSize); ++c)
            pattern.push_back(Pixel(kVeilX + 3 + c, kVeilY + 1 + r) == 7);
        (cut % 2 ? cutOdd : cutEven) = pattern;
      }
    });
  }));
  EXPECT_EQ(before, moved);
  for (const auto& [cut, pattern] : {std::pair{5, cutOdd}, std::pair{12, cutEven}}) {
    std::vector<uint8_t> expected;
    for (int r = cut; r < kVeilSize; ++r)
      for (int c = cut; c < std::min(cut + kCutWidth, kVeilSize); ++c)
        expected.push_back(before[static_cast<size_t>(r * kVeilSize + c)]);
    EXPECT_EQ(pattern, expected) << "composed from column " << cut;
  }
}

// The tags and groups of cel lines are read only where they begin the comment, and what follows the
// first word that is neither is the comment's own text.
TEST_F(GroupTest, TagsBeginTheCommentOrAreText) {
  kw::KissSet set = GroupSet({"begin() setframe(!Late,1)"});
  set.cnf = kw::CnfBuilder{};
  set.cnf.Playfield(448, 320).Palette("P.KCF");
  set.cnf.Cel({.object = 0, .file = "C0.CEL", .comment = " %u a note"});
  set.cnf.Cel({.object = 1, .file = "C1.CEL", .comment = "a note %u !Late :2"});
  set.cnf.Cel({.object = 2, .file = "C2.CEL", .comment = "%u a note !Late :2"});
  set.cnf.Cel({.object = 3, .file = "C3.CEL", .comment = "!Late:1 %x8 %y-4 %q7 %u"});
  set.cnf.Set(0, std::vector<kw::Position>{{10, 10}, {60, 10}, {110, 10}, {160, 10}});
  set.cnf.Fkiss("EventHandler");
  set.cnf.Fkiss("begin() setframe(!Late,1)");
  TimerHookRemove();
  ASSERT_NO_FATAL_FAILURE(Start(set, kMode640x480, kViewerFlagsAtStart, AtLevel("4")));
  EXPECT_EQ(CelTable[1].setMask & 1, 1) << "a blank before the tag makes it text";
  EXPECT_EQ(CelTable[2].setMask & 1, 1) << "a word before the tag makes it text";
  EXPECT_EQ(CelTable[3].setMask & 1, 0) << "%u at the start";
  EXPECT_EQ(CelTable[4].setMask & 1, 0) << "%u after a tag of another viewer";
  EXPECT_EQ(CelTable[4].xOffset, 8);
  EXPECT_EQ(CelTable[4].yOffset, 0) << "no offset below 0";
  EXPECT_EQ(ObjectTable[4].width, 28) << "the object's extent counts the moved cel";
  EXPECT_EQ(CelsOfGroup(FindGroup("LATE")), std::vector<uint16_t>{4}) << "only the group that begins a comment";
  FkissRaise(kEventBegin, 0);
  EXPECT_EQ(CelTable[4].setMask & 1, 1) << "setframe maps the frame's cel";
}

}  // namespace
