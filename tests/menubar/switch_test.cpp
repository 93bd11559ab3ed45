// Switching set views and palette groups from the menu bar and the digit keys, the highlighted
// buttons that follow them, and restoring the current view's positions from the file.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "menu_bar_fixture.h"
#include "ems/work_buffers.h"
#include "cnf/cnf_reader.h"
#include "support/window_watch.h"
#include "viewer/viewer_loop.h"
#include "fkiss/set_switches.h"
#include "viewer/restore_positions.h"

namespace {

constexpr uint8_t kBlockColour = 9;
constexpr int kLeft = 96, kTop = 80;  // the default playfield on 640 x 480

// Object 0 a block shown in the views of `views`, at (10, 20) in every set line; `groups` gives
// the set lines, one per view up to the last one listed.
kw::KissSet FourViews(const std::vector<int>& groups = {0, 0, 0, 0}, uint16_t views = 0xF) {
  return BlockSet(448, 320, {{10, 20, 8, 8, kBlockColour, views}}, static_cast<int>(groups.size()), groups);
}

// Green of the DAC's colour 9: 20 * group in the fixture's palette, seen in 6 bits.
uint8_t ShownGroupGreen() { return TheMachine().board->Chip().Dac().Entry(kBlockColour)[1]; }
uint8_t GreenOfGroup(int g) { return static_cast<uint8_t>(20 * g >> 2); }

struct ClickCase {
  const char* name;
  int row, digit;
  uint8_t currentAfter;
  uint16_t groupOfViewZeroAfter;
  std::vector<Event> events;  // between the layout's and END
  int y = 9;                  // from the row's top; far below 0 the pointer is pushed against the screen's top
};

const ClickCase kClickCases[] = {
    {"WhereABlankedButtonWasDoesNothing", 0, 2, 0, 0, {}},
    {"AUsedSetButtonSwitches", 0, 4, 4, 0, {{kEventSet, 4}}},
    {"TheCurrentSetButtonRaisesSetAgain", 0, 0, 0, 0, {{kEventSet, 0}}},
    {"APaletteButtonSwitchesTheGroup", 1, 7, 0, 7, {{kEventCol, 7}}},
    {"APointerPushedAgainstTheTopStillSwitches", 0, 4, 4, 0, {{kEventSet, 4}}, -100},
};

class Click : public MenuBarTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Click, OnTheBarSwitchesAsTheButtonSays) {
  const ClickCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(FourViews({0}, (1u << 0) | (1u << 1) | (1u << 4)), kMode640x480));
  const int barX = (640 - kMenuBarWidth) / 2;
  WhenShown();
  ClickAt(20, barX + MenuButtonX[c.digit] + 5, kMenuRowTop[c.row] + c.y);
  script.Key(20, kKeyEsc);
  script.Play();
  Record();

  ASSERT_NO_THROW(RunViewer());

  ASSERT_TRUE(script.Done());
  EXPECT_EQ(CurrentSet, c.currentAfter);
  EXPECT_EQ(SetPaletteGroups[0], c.groupOfViewZeroAfter);
  std::vector<Event> expected = {{kEventInitialize, 0}, {kEventBegin, 0}, {kEventSet, 0}, {kEventCol, 0}};
  expected.insert(expected.end(), c.events.begin(), c.events.end());
  expected.push_back({kEventEnd, 0});
  EXPECT_EQ(raisedEvents, expected);
  EXPECT_EQ(InvertedButtons(0), std::vector<int>{c.currentAfter});
  EXPECT_EQ(InvertedButtons(1), std::vector<int>{c.groupOfViewZeroAfter});
}

INSTANTIATE_TEST_SUITE_P(MenuBar, Click, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuBarTest, AShiftedDigitGivesOnlyTheCurrentViewItsPaletteGroup) {
  ASSERT_NO_FATAL_FAILURE(Start(FourViews(), kMode640x480));
  auto shift = [](bool held) { return [held] { TheMachine().keyboard.SetKeyHeld(0x70, held); }; };
  std::vector<uint8_t> greens;
  std::vector<std::vector<int>> lowerInverted;
  auto look = [&] {
    greens.push_back(ShownGroupGreen());
    lowerInverted.push_back(InvertedButtons(1));
  };
  WhenShown();
  script.Key(20, '2').After(20, look);
  script.After(10, shift(true)).Key(20, '4').After(20, shift(false)).After(0, look);
  script.Key(20, '3').After(20, look);
  script.Key(20, '2').After(20, look);
  script.Key(20, kKeyEsc);
  script.Play();
  Record();

  ASSERT_NO_THROW(RunViewer());

  ASSERT_TRUE(script.Done());
  const std::vector<Event> expected = {{kEventInitialize, 0}, {kEventBegin, 0}, {kEventSet, 0}, {kEventCol, 0},
                                       {kEventSet, 2}, {kEventCol, 4}, {kEventSet, 3}, {kEventSet, 2},
                                       {kEventEnd, 0}};
  EXPECT_EQ(raisedEvents, expected);
  EXPECT_EQ(std::vector<uint16_t>(SetPaletteGroups, SetPaletteGroups + 4), (std::vector<uint16_t>{0, 0, 4, 0}));
  EXPECT_EQ(greens, (std::vector<uint8_t>{GreenOfGroup(0), GreenOfGroup(4), GreenOfGroup(0), GreenOfGroup(4)}));
  EXPECT_EQ(lowerInverted, (std::vector<std::vector<int>>{{0}, {4}, {0}, {4}}));
}

struct RequestCase {
  const char* name;
  std::function<void()> request;
  bool redraws;
  std::vector<Event> events;
};

const RequestCase kRequestCases[] = {
    {"AViewNoCelUses", [] { SwitchSet(5); }, false, {}},
    {"AViewPastNine", [] { SwitchSet(10); }, false, {}},
    {"ANegativeView", [] { SwitchSet(-1); }, false, {}},
    {"AGroupPastNine", [] { SwitchPaletteGroup(10); }, false, {}},
    {"ANegativeGroup", [] { SwitchPaletteGroup(-3); }, false, {}},
    {"TheCurrentView", [] { SwitchSet(0); }, true, {{kEventSet, 0}}},
};

class Request : public MenuBarTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(Request, ThatMakesNoSenseChangesNothing) {
  const RequestCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Show(FourViews()));
  const std::vector<uint8_t> image = ImageBytes();
  PaintVram(0xEE);

  c.request();

  EXPECT_EQ(CurrentSet, 0);
  EXPECT_EQ(SetPaletteGroups[0], 0);
  EXPECT_EQ(ImageBytes(), image);
  EXPECT_EQ(raisedEvents, c.events);
  // The block of the playfield and a digit of the bar are drawn again, or not at all.
  const uint8_t block = MonitorIndexAt(kLeft + 10, kTop + 20);
  EXPECT_EQ(block, c.redraws ? kBlockColour : 0xEE);
  EXPECT_EQ(MonitorIndexAt(ScreenX(MenuButtonX[1] + 3), ScreenY(kMenuRowTop[1] + 5)) != 0xEE, c.redraws);
}

INSTANTIATE_TEST_SUITE_P(MenuBar, Request, ::testing::ValuesIn(kRequestCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuBarTest, ExactlyOneButtonOfEachRowShowsInverted) {
  // View 2's set line names palette group 12, which has no button.
  ASSERT_NO_FATAL_FAILURE(Show(FourViews({1, 3, 12, 3})));
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<int> upper, lower;
  };
  const Step steps[] = {
      {"built", [] {}, {0}, {1}},
      {"set 3", [] { SwitchSet(3); }, {3}, {3}},
      {"group 9", [] { SwitchPaletteGroup(9); }, {3}, {9}},
      {"group 10", [] { SwitchPaletteGroup(10); }, {3}, {9}},
      {"unused set 6", [] { SwitchSet(6); }, {3}, {9}},
      {"set 2, group 12", [] { SwitchSet(2); }, {2}, {}},
      {"group 5", [] { SwitchPaletteGroup(5); }, {2}, {5}},
      {"set 1", [] { SwitchSet(1); }, {1}, {3}},
      {"set 1 again", [] { SwitchSet(1); }, {1}, {3}},
      {"hidden", [] { MenuBarSetColour(16); }, {1}, {3}},
      {"set 0 while hidden", [] { SwitchSet(0); }, {0}, {1}},
      {"shown in 4", [] { MenuBarSetColour(4); }, {0}, {1}},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(InvertedButtons(0), step.upper) << step.what;
    EXPECT_EQ(InvertedButtons(1), step.lower) << step.what;
  }
}

TEST_F(MenuBarTest, AnotherConfigurationStartsWithItsOwnHighlightsOnly) {
  ASSERT_NO_FATAL_FAILURE(Show(FourViews({1, 3, 5, 7})));
  SwitchSet(2);
  ASSERT_EQ(InvertedButtons(1), std::vector<int>{5});

  // Loaded as another configuration of the same run is: the tables again, the bar only edited.
  TempDir other;
  ASSERT_TRUE(kw::WriteSet(other.path(), BlockSet(448, 320, {{0, 0, 8, 8, 4, 0x30}}, 6, {0, 0, 0, 0, 8, 2})));
  std::snprintf(CnfDirectory, sizeof CnfDirectory, "%s/", other.path().c_str());
  FreeSetTables();
  WorkBuffersReleaseAll();
  ASSERT_EQ(ResetCelStore(), 0);
  ASSERT_EQ(CountPass(), 0);
  ASSERT_EQ(LoadPass(), 0) << TheMachine().console.Output(2);
  ASSERT_EQ(MenuBarBuild(), 0);

  EXPECT_EQ(CurrentSet, 4);
  EXPECT_EQ(InvertedButtons(0), std::vector<int>{4});
  EXPECT_EQ(InvertedButtons(1), std::vector<int>{8});
  for (int d = 0; d < 10; ++d) EXPECT_EQ(Drawn(0, d) > 0, d == 4 || d == 5) << d;
}

TEST_F(MenuBarTest, RestoringPositionsPutsBackTheCurrentViewOnly) {
  // Objects 0 and 1 in views 0 to 2; the set lines give view 2 palette group 5.
  kw::KissSet set = BlockSet(448, 320, {{10, 20, 8, 8, kBlockColour, 0x7}, {30, 40, 8, 8, 4, 0x7}}, 3, {0, 0, 5});
  ASSERT_NO_FATAL_FAILURE(Show(set));
  SwitchSet(2);
  SwitchPaletteGroup(1);
  // Moved by the user in views 2 and 0.
  for (int v : {0, 2}) {
    ObjectTable[1].x[v] = 200;
    ObjectTable[2].y[v] = 300;
  }
  raisedEvents.clear();
  PaintVram(0xEE);

  RestorePositions();

  EXPECT_EQ(ObjectTable[1].x[2], kLeft + 10);
  EXPECT_EQ(ObjectTable[1].y[2], kTop + 20);
  EXPECT_EQ(ObjectTable[2].x[2], kLeft + 30);
  EXPECT_EQ(ObjectTable[2].y[2], kTop + 40);
  EXPECT_EQ(ObjectTable[1].x[0], 200) << "view 0 keeps its moves";
  EXPECT_EQ(ObjectTable[2].y[0], 300);
  EXPECT_EQ(SetPaletteGroups[2], 5);
  EXPECT_EQ(InvertedButtons(1), std::vector<int>{5});
  EXPECT_EQ(ShownGroupGreen(), GreenOfGroup(5));
  EXPECT_TRUE(raisedEvents.empty());
  EXPECT_EQ(MonitorIndexAt(kLeft + 10, kTop + 20), kBlockColour);
  EXPECT_NE(MonitorIndexAt(200 + 2, kTop + 20 + 2), kBlockColour) << "drawn at the restored place, not the old one";
}

TEST_F(MenuBarTest, RestoringWithoutTheFileChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(Show(FourViews({0, 2})));
  SwitchSet(1);
  ObjectTable[1].x[1] = 200;
  std::snprintf(CnfFileName, sizeof CnfFileName, "GONE.CNF");
  const size_t errors = TheMachine().console.Output(2).size();
  const RgbImage before = CaptureMonitor();
  // Colours of their own: this palette's nearest to white and to black are one colour.
  TextColour = 15, BackColour = 0;
  WindowWatch watch;
  watch.SnapshotAfter(50);
  script.Key(100, kKeyEsc);
  script.Play();

  RestorePositions();

  EXPECT_EQ(ObjectTable[1].x[1], 200);
  EXPECT_EQ(SetPaletteGroups[1], 2);
  EXPECT_EQ(InvertedButtons(1), std::vector<int>{2});
  EXPECT_TRUE(script.Done()) << "ESC closed the window";
  EXPECT_TRUE(CaptureMonitor().rgb == before.rgb) << "the screen is put back";
  EXPECT_EQ(TheMachine().console.Output(2).substr(errors), "") << "no bell on the console behind the set";
  ASSERT_EQ(watch.WindowsOpened(), 1);
  ASSERT_EQ(watch.Snapshots().size(), 1u);
  const WindowSnapshot& shown = watch.Snapshots()[0];
  EXPECT_EQ(shown.Width(), 19 * 8 + 4);
  EXPECT_EQ(shown.Height(), 20);
  EXPECT_EQ(ShowsText(shown, shown.x1 + 2, shown.y1 + 2, "Can't open GONE.CNF"), "");
}

}  // namespace
