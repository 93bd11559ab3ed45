// Handlers run by the viewer's own events, driven through the stand-in mouse and keys: what their
// actions do to the set and the picture, the nesting of set and palette switches, the collision
// events that never run, and a corrupt action record.
#include "fkiss/fkiss_fixture.h"
#include "tick/timer_hook.h"

namespace {

using namespace fkiss_fixture;

class Dispatch : public FkissTest {
 protected:
  // Presses the left button on (x, y) and lets go, then quits; `after` looks at the result
  // before the quit.
  void ClickAndQuit(int x, int y, InputScript::Action after = [] {}) {
    script.Move(50, x - kPointerX, y - kPointerY).Buttons(100, true, false);
    script.Buttons(50, false, false).After(100, after).Key(50, kKeyEsc);
    script.Play();
    ASSERT_NO_THROW(RunViewer());
    EXPECT_TRUE(script.Done());
  }
  static std::vector<uint16_t> Events(uint16_t first, uint16_t last) {
    std::vector<uint16_t> events;
    for (const Timed& t : timedEvents)
      if (t.event >= first && t.event <= last) events.push_back(t.event);
    return events;
  }
};

TEST_F(Dispatch, APressHandlerMapsACelAndThePictureShowsIt) {
  ASSERT_NO_FATAL_FAILURE(Load({"initialize() unmap(#0)", "press(#2) map(#0) move(#3,-100,0)"}));
  int after = -1;
  ClickAndQuit(kCel4X, kCel4Y, [&] { after = Pixel(kCel1X, kCel1Y); });
  EXPECT_EQ(after, 1) << "cel 1 (colour 1) shows after the press";
  EXPECT_EQ(CelTable[1].setMask, kAllSetViews) << "its mask as loaded";
  EXPECT_EQ(ObjectTable[4].x[0], 96 + 300 - 100) << "object #3 moved 100 pixels left";
  EXPECT_EQ(Pixel(kCel5X, kCel5Y), 0) << "and its old place is composed again";
  EXPECT_EQ(Pixel(kCel5X - 100, kCel5Y), 2);
}

TEST_F(Dispatch, TheInitialUnmapHidesTheCelInTheFirstPicture) {
  ASSERT_NO_FATAL_FAILURE(Load({"initialize() unmap(#0) altmap(#1)"}));
  int shown = -1, second = -1;
  script.After(50, [&] {
    shown = Pixel(kCel1X, kCel1Y);
    second = Pixel(160, 95);
  });
  script.Key(10, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(second, 0) << "altmap hid the shown cel";
  EXPECT_EQ(CelTable[2].setMask, 0);
}

TEST_F(Dispatch, UnfixRunsWhenAFixedObjectBreaksFree) {
  ASSERT_NO_FATAL_FAILURE(Load({"initialize() unmap(#0)", "fixcatch(#2) debug(\"fixcatch\")",
                                "fixdrop(#2) debug(\"fixdrop\")", "unfix(#2) map(#0) debug(\"unfix\")"}));
  ObjectTable[3].fix = 2;
  RecordTimedEvents();
  // The first catch of fix 2 leaves it fixed; the second frees it.
  script.Move(50, kCel4X - kPointerX, kCel4Y - kPointerY);
  for (int i = 0; i < 2; ++i) script.Buttons(100, true, false).Buttons(100, false, false);
  script.Key(100, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  EXPECT_NE(Out().find("fixcatch\nfixdrop\nfixcatch\nunfix\n"), std::string::npos) << Out();
  EXPECT_EQ(Events(kEventFixDrop, kEventUnfix), (std::vector<uint16_t>{kEventFixDrop, kEventUnfix}));
  EXPECT_EQ(Pixel(kCel1X, kCel1Y), 1);
}

// The press switches to set view 1 and then to palette group 1. SET 1's handler maps cel 1 and
// redraws it before the press handler goes on to its CHANGECOL.
TEST_F(Dispatch, ChangesetRaisesSetWhoseHandlerRedrawsFirst) {
  ASSERT_NO_FATAL_FAILURE(Load({"initialize() unmap(#0)", "press(#2) changeset(1) changecol(1)", "set(1) map(#0)"}));
  static std::vector<std::pair<uint16_t, uint16_t>> seen;
  static int atCol = -1;
  seen.clear();
  FkissRaiseObserver = [](uint16_t e, uint16_t a) {
    if (e < kEventSet || e > kEventPress) return;
    seen.emplace_back(e, a);
    if (e == kEventCol && a == 1) atCol = Pixel(kCel1X, kCel1Y);
  };
  ClickAndQuit(kCel4X, kCel4Y);
  const std::vector<std::pair<uint16_t, uint16_t>> expected = {
      {kEventSet, 0}, {kEventCol, 0}, {kEventPress, 4}, {kEventSet, 1}, {kEventCol, 1}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(atCol, 1) << "cel 1 was on the screen before the press handler went on";
  EXPECT_EQ(CurrentSet, 1);
  EXPECT_EQ(SetPaletteGroups[1], 1);
}

// A button whose PRESS turns to set view 1, where it stands elsewhere: the click shows view 1 as
// its set lines place it, and the pointer moved while the button was held moves nothing.
TEST_F(Dispatch, AButtonWhosePressSwitchesTheViewStaysWhereEachViewHasIt) {
  kw::KissSet set = BlockSet(448, 320, {{10, 10, 20, 20, 1, 0b11}, {200, 100, 30, 30, 4, 0b11}}, 0);
  const std::vector<kw::Position> view0 = {{10, 10}, {200, 100}}, view1 = {{10, 10}, {300, 200}};
  set.cnf.Set(0, view0);
  set.cnf.Set(0, view1);
  set.cnf.Fkiss("EventHandler");
  set.cnf.Fkiss("press(#1) changeset(1)");
  TimerHookRemove();
  ASSERT_NO_FATAL_FAILURE(Start(set, kMode640x480));
  RecordTimedEvents();
  int atOldPlace = -1, atNewPlace = -1;
  script.Move(50, 96 + 215 - kPointerX, 80 + 115 - kPointerY).Buttons(100, true, false);
  script.Move(50, 7, 5).Buttons(100, false, false);
  script.After(100, [&] {
    atOldPlace = Pixel(96 + 215, 80 + 115);
    atNewPlace = Pixel(96 + 315, 80 + 215);
  });
  script.Key(50, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  ASSERT_TRUE(script.Done());

  EXPECT_EQ(CurrentSet, 1);
  EXPECT_EQ(ObjectTable[2].x[0], 96 + 200);
  EXPECT_EQ(ObjectTable[2].y[0], 80 + 100);
  EXPECT_EQ(ObjectTable[2].x[1], 96 + 300) << "view 1 keeps the place its set line gives";
  EXPECT_EQ(ObjectTable[2].y[1], 80 + 200);
  EXPECT_EQ(atNewPlace, 4);
  EXPECT_EQ(atOldPlace, 0);
  EXPECT_EQ(Events(kEventSet, kEventOut), (std::vector<uint16_t>{kEventSet, kEventCol, kEventCatch, kEventPress,
                                                                   kEventSet, kEventDrop, kEventRelease}))
      << "the start's SET and COL, then the click's";
  EXPECT_EQ(TimesOf(kEventSet, 1).size(), 1u);
}

// SET 1's handler switches to set view 1 again, which raises SET 1 inside itself: the nesting
// stops after 8 levels instead of running the stack out, and the viewer goes on.
TEST_F(Dispatch, ASetHandlerThatSwitchesToItsOwnSetStopsAtTheNestingLimit) {
  ASSERT_NO_FATAL_FAILURE(Load({"set(1) changeset(1) debug(\"again\")"}));
  RecordTimedEvents();
  script.Key(50, '1').Key(100, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  EXPECT_EQ(TimesOf(kEventSet, 1).size(), 9u) << "the key's SET 1, 8 handlers deep, and one that ran none";
  size_t agains = 0;
  for (size_t at = Out().find("again"); at != std::string::npos; at = Out().find("again", at + 1)) ++agains;
  EXPECT_EQ(agains, 8u);
  EXPECT_TRUE(script.Done());
}

// ALTMAP shows a hidden cel in the views it was loaded with and hides a shown one: twice, or
// after an UNMAP, the cel is as the configuration had it. Cel 2 (#1, views 0 and 1) stands in
// front of cel 3 (#1, views 0 and 2) at (156, 90).
struct AltmapCase {
  const char* what;
  std::string line;
  int presses;
  uint16_t cel2, cel3;  // their masks afterwards
  int shown;            // the colour at (158, 92) afterwards
};

void PrintTo(const AltmapCase& c, std::ostream* os) { *os << c.what; }

class Altmap : public Dispatch, public ::testing::WithParamInterface<AltmapCase> {};

TEST_P(Altmap, TurnsTheLoadedViewsOver) {
  const AltmapCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load({c.line}));
  LayoutAndShow();
  ASSERT_EQ(Pixel(158, 92), 2);
  for (int i = 0; i < c.presses; ++i) FkissRaise(kEventPress, 1);
  EXPECT_EQ(CelTable[2].setMask, c.cel2) << c.what;
  EXPECT_EQ(CelTable[3].setMask, c.cel3) << c.what;
  EXPECT_EQ(Pixel(158, 92), c.shown) << c.what;
  EXPECT_EQ(CelTable[4].setMask, kAllSetViews) << "another object's cel is left alone";
}

INSTANTIATE_TEST_SUITE_P(
    Masks, Altmap,
    ::testing::Values(AltmapCase{"once: both hidden", "press(#0) altmap(#1)", 1, 0, 0, 0},
                      AltmapCase{"twice in one handler: as loaded", "press(#0) altmap(#1) altmap(#1)", 1, 3, 5, 2},
                      AltmapCase{"once in each of two runs: as loaded", "press(#0) altmap(#1)", 2, 3, 5, 2},
                      AltmapCase{"after an UNMAP: as loaded", "press(#0) unmap(#1) altmap(#1)", 1, 3, 5, 2},
                      AltmapCase{"the cel behind alone: the one in front stays", "press(#0) altmap(\"b2.cel\")", 1, 3,
                                 0, 2}));

// CHANGESET from a PRESS handler on a set whose cels use views 0 and 1 only: a view no cel uses,
// or one beyond the ten, changes nothing and raises nothing; the current view is composed again
// and raises SET again.
struct ChangeSetCase {
  const char* what;
  std::string line;
  uint8_t viewAfter;
  std::vector<uint16_t> setsRaised;
  bool composed;  // the visible playfield composed
};

void PrintTo(const ChangeSetCase& c, std::ostream* os) { *os << c.what; }

class ChangeSet : public Dispatch, public ::testing::WithParamInterface<ChangeSetCase> {};

TEST_P(ChangeSet, SwitchesOnlyToAViewInUse) {
  const ChangeSetCase& c = GetParam();
  kw::KissSet set = BlockSet(448, 320, {{10, 10, 20, 20, 1, 0b11}, {200, 100, 30, 30, 4, 0b11}}, 2, {0, 1});
  set.cnf.Fkiss("EventHandler");
  set.cnf.Fkiss(c.line);
  TimerHookRemove();
  ASSERT_NO_FATAL_FAILURE(Start(set, kMode640x480));
  ASSERT_EQ(MenuBarBuild(), 0);
  LayoutAndShow();
  static std::vector<uint16_t> sets;
  sets.clear();
  FkissRaiseObserver = [](uint16_t e, uint16_t a) {
    if (e == kEventSet) sets.push_back(a);
  };
  RecordComposeCalls();

  FkissRaise(kEventPress, 2);

  EXPECT_EQ(CurrentSet, c.viewAfter) << c.what;
  EXPECT_EQ(sets, c.setsRaised) << c.what;
  ASSERT_EQ(!composeCalls.empty(), c.composed) << c.what;
  if (c.composed) {
    EXPECT_EQ(composeCalls[0], (ComposeCall{96, 80, 448, 320})) << c.what;
  }
  EXPECT_EQ(SetPaletteGroups[0], 0);
  EXPECT_EQ(SetPaletteGroups[1], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Views, ChangeSet,
    ::testing::Values(ChangeSetCase{"a view no cel uses", "press(#1) changeset(5)", 0, {}, false},
                      ChangeSetCase{"a view beyond the ten", "press(#1) changeset(12)", 0, {}, false},
                      ChangeSetCase{"the current view", "press(#1) changeset(0)", 0, {0}, true},
                      ChangeSetCase{"the other view in use", "press(#1) changeset(1)", 1, {1}, true}));

// At level 1, however the objects meet, overlap or part, the collision handlers never run.
TEST_F(Dispatch, CollisionHandlersNeverRunAtLevel1) {
  ASSERT_NO_FATAL_FAILURE(Load({"initialize() unmap(#3)", "in(#0,#2) map(#3)", "out(#0,#2) map(#3)",
                                "leftside(#0,#2) map(#3)", "rightside(#0,#2) map(#3)", "upside(#0,#2) map(#3)",
                                "downside(#0,#2) map(#3)"},
                               kViewerFlagsAtStart, AtLevel("1")));
  RecordTimedEvents();
  // Object #0 dragged onto object #2, across it and away again.
  script.Move(50, kCel1X - kPointerX, kCel1Y - kPointerY).Buttons(100, true, false);
  script.Move(50, 100, 50).Move(50, 100, 50).Move(50, 20, 20).Move(50, 100, 0).Move(50, -200, -100);
  script.Buttons(50, false, false).Key(100, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  EXPECT_NE(TimesOf(kEventDrop, 1).size(), 0u) << "the drag happened";
  EXPECT_EQ(Events(kEventLeftSide, kEventOut), std::vector<uint16_t>{});
  EXPECT_EQ(CelTable[5].setMask, 0);
}

// An opcode that is none of the actions ends the handler at once, with nothing redrawn.
TEST_F(Dispatch, ABadActionRecordIsAMacroError) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() debug(\"before\") nop() debug(\"after\") unmap(#0)"}));
  const uint32_t at = EventTable[kEventBegin] + 2 + 6;  // past DEBUG "before"
  ASSERT_EQ(MacroSpace[at], kOpNop);
  MacroSpace[at] = 7;
  TheMachine().console.ClearOutput();
  FkissRaise(kEventBegin, 0);
  EXPECT_EQ(Out(), "before\n\aMacroError\n\n");
  EXPECT_EQ(CelTable[1].setMask, kAllSetViews) << "the rest of the handler did not run";
}

TEST_F(Dispatch, MoveStaysInsideThePlayfieldAndMovesOnlyTheCurrentSet) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() move(#2,1000,-1000) move(#0,-50,3)"}));
  script.Key(50, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  EXPECT_EQ(ObjectTable[3].x[0], 96 + 448 - 30) << "at the right edge";
  EXPECT_EQ(ObjectTable[3].y[0], 80) << "at the top edge";
  EXPECT_EQ(ObjectTable[1].x[0], 96);
  EXPECT_EQ(ObjectTable[1].y[0], 80 + 13);
  EXPECT_EQ(ObjectTable[3].x[1], 96 + 200) << "set view 1 keeps its place";
  EXPECT_EQ(Pixel(96 + 448 - 1, 80), 4);
}

}  // namespace
