// The display mode menu and the switch to another mode: the modes a board can show, the mark on
// the one on show, the set laid out again for the new screen without its start-up events, and BS
// back to the start-up mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands_fixture.h"
#include "viewer/menu_commands.h"
#include "viewer/viewer_loop.h"

namespace {

kw::KissSet TwoBlocks() { return BlockSet(448, 320, {{10, 20, 30, 30, 9}, {200, 100, 40, 20, 12}}); }

struct ModeListCase {
  const char* name;
  uint16_t chip;
  uint8_t vramMegabytes;
  int16_t onShow;
  int items;    // the modes and " Cancel"
  int marked;   // the item with "*"
};

void PrintTo(const ModeListCase& c, std::ostream* os) { *os << c.name; }

class ModeList : public CommandsTest, public ::testing::WithParamInterface<ModeListCase> {};

TEST_P(ModeList, ListsTheModesTheBoardHoldsAndMarksTheOneOnShow) {
  const ModeListCase& c = GetParam();
  Profile profile;
  profile.chip = c.chip;
  profile.vramMegabytes = c.vramMegabytes;
  ASSERT_NO_FATAL_FAILURE(ShowOn(TwoBlocks(), c.onShow, profile));

  MenuItems list;
  ListDisplayModes(list);

  ASSERT_EQ(list.count, c.items);
  EXPECT_STREQ(list.items[c.items - 1], " Cancel");
  for (int i = 0; i < c.items - 1; ++i) EXPECT_EQ(list.items[i][0], i == c.marked ? '*' : ' ') << i;
  EXPECT_STREQ(list.items[0] + 1, " 640 x 480  (60Hz) Ni    ");
  EXPECT_STREQ(list.items[9] + 1, "1024 x 768  (60Hz) Ni    ");
  EXPECT_STREQ(list.items[c.items - 2] + 1,
               c.items == 17 ? "1280 x 1024 (87Hz) i     " : " 768 x 512  (56Hz) Ni    ");
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ModeList,
    ::testing::Values(ModeListCase{"OneMegabyteLeavesOut1280x1024", 0x5426, 1, kMode640x480, 16, 0},
                      ModeListCase{"TwoMegabytesListSixteen", 0x5428, 2, kMode1024x768, 17, 9},
                      ModeListCase{"FourMegabytesListSixteen", 0x5434, 4, kMode640x400, 17, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, MovingTo1024x768CentresThePlayfieldAgainAndHandlesNoEvent) {
  // Handlers of the start-up events that would move object 1 if they ran again.
  kw::KissSet set = TwoBlocks();
  set.cnf.Fkiss("EventHandler");
  set.cnf.Fkiss("initialize() move(#1,5,0)");
  set.cnf.Fkiss("begin() move(#1,0,5)");
  set.cnf.Fkiss("set(0) move(#1,1,1)");
  ASSERT_NO_FATAL_FAILURE(ShowOn(set, kMode640x480));
  ASSERT_TRUE(ViewerFlags & kFlagFkissActive);
  ASSERT_EQ(ViewLeft, 96);
  ASSERT_EQ(ViewTop, 80);
  std::vector<int> relative;
  for (uint16_t i = 1; i < ObjectCount; ++i) {
    relative.push_back(ObjectTable[i].x[0] - ViewLeft);
    relative.push_back(ObjectTable[i].y[0] - ViewTop);
  }
  EXPECT_EQ(relative, (std::vector<int>{10, 20, 206, 106})) << "the handlers ran once at start-up";

  SwitchDisplayMode(kMode1024x768);

  EXPECT_EQ(ScreenWidth, 1024);
  EXPECT_EQ(ScreenHeight, 768);
  EXPECT_EQ(RequestedMode, kMode1024x768);
  EXPECT_EQ(ViewLeft, 288);
  EXPECT_EQ(ViewTop, 224);
  std::vector<int> after;
  for (uint16_t i = 1; i < ObjectCount; ++i) {
    after.push_back(ObjectTable[i].x[0] - ViewLeft);
    after.push_back(ObjectTable[i].y[0] - ViewTop);
  }
  EXPECT_EQ(after, relative);
  EXPECT_EQ(Handled(), 0) << "no handler may hear the layout's events";
  EXPECT_TRUE(ViewerFlags & kFlagFkissActive) << "FKiSS runs on afterwards";
  // The set shows at its new place: object 1's block, and the border where it was before.
  EXPECT_EQ(MonitorIndexAt(288 + 206 + 5, 224 + 106 + 5), 12);
  EXPECT_EQ(MonitorIndexAt(96 + 206 + 5, 80 + 106 + 5), kBorder);
  EXPECT_EQ(MouseState.MouseX, 512);
  EXPECT_EQ(MouseState.MouseY, 384);
}

TEST_F(CommandsTest, TheModeOnShowMarkedInTheMenuChangesNothingWhenChosen) {
  ASSERT_NO_FATAL_FAILURE(StartOn(TwoBlocks(), kMode800x600));
  script.When([] { return CursorState.visible != 0; }, [] { PaintVram(77); });
  ChooseFromIcon(0, 0, 6);  // 800 x 600, 60 Hz
  script.Key(100, kKeyEsc);
  script.Play();

  ASSERT_NO_THROW(RunViewer());

  ASSERT_TRUE(script.Done());
  EXPECT_EQ(ScreenWidth, 800);
  EXPECT_EQ(RequestedMode, kMode800x600);
  EXPECT_EQ(ViewLeft, 176);
  // Nothing was laid out again: the screen outside the menu keeps the paint.
  EXPECT_EQ(MonitorIndexAt(0, 599), 77);
  EXPECT_EQ(MonitorIndexAt(799, 300), 77);
}

TEST_F(CommandsTest, AModeChosenFromTheMenuShowsAndBackSpaceGoesBackToTheStartUpMode) {
  ASSERT_NO_FATAL_FAILURE(StartOn(TwoBlocks(), kMode640x480));
  std::vector<int> widths;
  auto look = [&] { widths.push_back(ScreenWidth); };
  WhenShown();
  ChooseFromIcon(0, 0, 9);  // 1024 x 768, 60 Hz
  script.After(100, look);
  script.Key(20, 8).After(100, look);
  ChooseFromIcon(0, 0, 16);  // " Cancel" after the 16 modes
  script.After(100, look);
  script.Key(20, kKeyEsc);
  script.Play();

  ASSERT_NO_THROW(RunViewer());

  ASSERT_TRUE(script.Done());
  EXPECT_EQ(widths, (std::vector<int>{1024, 640, 640}));
  EXPECT_EQ(RequestedMode, kMode640x480);
  EXPECT_EQ(ViewLeft, 96);
  EXPECT_EQ(ObjectTable[1].x[0], 96 + 10);
}

}  // namespace
