// Placing the playfield on the screen: centred with room for the menu bar, or from the top-left
// corner with scrolling when it is larger; positions moved into canvas coordinates; the first
// picture on the border colour.
#include <gtest/gtest.h>

#include "screen/display_modes.h"
#include "display/screen.h"
#include "fkiss/fkiss.h"
#include "viewer/layout.h"
#include "viewer_fixture.h"

namespace {

struct PlacementCase {
  const char* name;
  int playfieldWidth, playfieldHeight;
  int16_t mode;
  int16_t left, top, right, bottom;
  uint8_t flags;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

const PlacementCase kPlacements[] = {
    {"Default640x480", 448, 320, kMode640x480, 96, 80, 543, 399, 0},
    {"Default640x400", 448, 320, kMode640x400, 96, 40, 543, 359, 0},
    {"Default800x600", 448, 320, kMode800x600, 176, 140, 623, 459, 0},
    {"Default1024x768", 448, 320, kMode1024x768, 288, 224, 735, 543, 0},
    // Spare rows enough for the menu bar: the playfield moves down to row 40.
    {"Spare60", 448, 420, kMode640x480, 96, 40, 543, 459, 0},
    {"SpareExactly40", 576, 360, kMode640x400, 32, 40, 607, 399, 0},
    // Too few spare rows: pushed down by its own top margin, to the screen's last row.
    {"Spare20", 640, 460, kMode640x480, 0, 20, 639, 479, 0},
    {"LargerThanTheScreen", 800, 600, kMode640x480, 0, 0, 639, 479, kScrollRight | kScrollDown},
    {"WiderOnly", 800, 360, kMode640x400, 0, 40, 639, 399, kScrollRight},
};

class Placement : public ViewerTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, PlacesThePlayfieldAndShowsItOnTheBorderColour) {
  const PlacementCase& c = GetParam();
  // A block at playfield (10, 20) in set views 0 and 1, and at (30, 50) in set view 2.
  kw::KissSet set = BlockSet(c.playfieldWidth, c.playfieldHeight, {{10, 20, 8, 6, 9, 0x3}}, 2);
  set.cnf.Set(0, std::vector<kw::Position>{{30, 50}});
  ASSERT_NO_FATAL_FAILURE(Start(set, c.mode));

  LayoutAndShow();

  EXPECT_EQ(ViewLeft, c.left);
  EXPECT_EQ(ViewTop, c.top);
  EXPECT_EQ(ViewRight, c.right);
  EXPECT_EQ(ViewBottom, c.bottom);
  EXPECT_EQ(ScrollFlags, c.flags);
  EXPECT_EQ(ScrollOriginX, 0);
  EXPECT_EQ(ScrollOriginY, 0);
  EXPECT_EQ(DisplayStart(), 0u);

  // Positions are canvas coordinates now, in every set view of the configuration.
  EXPECT_EQ(ObjectTable[1].x[0], 10 + c.left);
  EXPECT_EQ(ObjectTable[1].y[0], 20 + c.top);
  EXPECT_EQ(ObjectTable[1].x[1], 10 + c.left);
  EXPECT_EQ(ObjectTable[1].y[1], 20 + c.top);
  EXPECT_EQ(ObjectTable[1].x[2], 30 + c.left);
  EXPECT_EQ(ObjectTable[1].y[2], 50 + c.top);

  // The block's colour at its place, colour 0 where the playfield has nothing, the border
  // colour beside and above the playfield.
  EXPECT_EQ(MonitorIndexAt(c.left + 10, c.top + 20), 9);
  EXPECT_EQ(MonitorIndexAt(c.left + 17, c.top + 25), 9);
  EXPECT_EQ(MonitorIndexAt(c.left + 18, c.top + 20), 0);
  EXPECT_EQ(MonitorIndexAt(c.left + 2, c.bottom), 0);
  EXPECT_EQ(MonitorIndexAt(c.right, c.top + 2), 0);
  if (c.top > 0) {
    EXPECT_EQ(MonitorIndexAt(c.left + 10, c.top - 1), kBorder);
    EXPECT_EQ(MonitorIndexAt(0, 0), kBorder);
  }
  if (c.left > 0) {
    EXPECT_EQ(MonitorIndexAt(c.left - 1, c.top + 20), kBorder);
    EXPECT_EQ(MonitorIndexAt(c.right + 1, c.bottom), kBorder);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Placement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewerTest, LayoutCentresThePointerWithinTheWholeScreen) {
  ASSERT_NO_FATAL_FAILURE(Start(BlockSet(448, 320, {{0, 0, 4, 4, 1}}), kMode800x600));
  MouseSetLimits(10, 10, 100, 100);
  MouseSetPos(50, 50);

  LayoutAndShow();

  EXPECT_EQ(MouseState.MouseMinX, 0);
  EXPECT_EQ(MouseState.MouseMinY, 0);
  EXPECT_EQ(MouseState.MouseMaxX, 799);
  EXPECT_EQ(MouseState.MouseMaxY, 599);
  EXPECT_EQ(MouseState.MouseX, 400);
  EXPECT_EQ(MouseState.MouseY, 300);
  EXPECT_NE(CursorState.visible, 0);
  EXPECT_EQ(CursorState.x, 400);
  EXPECT_EQ(CursorState.y, 300);
}

TEST_F(ViewerTest, LayingOutAgainStartsFromTheTopLeftWithNothingLeftOfTheOldPicture) {
  ASSERT_NO_FATAL_FAILURE(Start(BlockSet(800, 600, {{0, 0, 800, 600, 7}}), kMode640x480));
  LayoutAndShow();
  // The view scrolled, and the pointer stands in a corner of the old picture.
  ScrollOriginX = 64;
  ScrollOriginY = 40;
  SetDisplayStart(64, 40);
  ShowCursor(600, 440);
  // What lies under the cursor now would come back over the new picture.
  CursorState.save[0] = 0xEE;

  // Another configuration with a playfield that fits leaves the old one's position behind.
  PlayfieldWidth = 448;
  PlayfieldHeight = 320;
  ObjectTable[1].x[0] = ObjectTable[1].y[0] = 0;
  CelTable[1].width = 448;
  CelTable[1].height = 320;
  LayoutAndShow();

  EXPECT_EQ(ScrollOriginX, 0);
  EXPECT_EQ(ScrollOriginY, 0);
  EXPECT_EQ(DisplayStart(), 0u);
  EXPECT_EQ(ScrollFlags, 0);
  EXPECT_EQ(MonitorIndexAt(600, 440), kBorder);
  EXPECT_EQ(MonitorIndexAt(96, 80), 7);
}

struct Raised {
  uint16_t event, argument;
  uint8_t shown;  // the colour at the block's place at that moment
  uint16_t cursorVisible;
  bool operator==(const Raised&) const = default;
};

std::vector<Raised> raised;

TEST_F(ViewerTest, LayoutRaisesInitializeBeforeTheFirstPictureAndBeginSetColAfterIt) {
  ASSERT_NO_FATAL_FAILURE(Start(BlockSet(448, 320, {{10, 20, 8, 6, 9, 0x3}}, 2, {0, 3}), kMode640x480));
  CurrentSet = 1;
  FkissRaiseObserver = [](uint16_t event, uint16_t argument) {
    raised.push_back({event, argument, MonitorIndexAt(96 + 10, 80 + 20), CursorState.visible});
  };

  LayoutAndShow();

  const std::vector<Raised> expected = {
      {kEventInitialize, 0, kBorder, 0},
      {kEventBegin, 0, 9, 1},
      {kEventSet, 1, 9, 1},
      {kEventCol, 3, 9, 1},
  };
  EXPECT_EQ(raised, expected);
}

}  // namespace
