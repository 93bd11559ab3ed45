// The drag position box: which side it takes, what it shows, and the screen put back where it
// stood, for playfields placed in every way the layout places them.
#include <gtest/gtest.h>

#include <cstdio>

#include "drag/drag_fixture.h"
#include "render/ui_colours.h"
#include "popup/window.h"

namespace {

using namespace drag_fixture;

constexpr uint8_t kText = 200, kBack = 100;

struct SideCase {
  int16_t x, y;  // the object's canvas position
  int16_t scrollX, scrollY;
  uint8_t side;
};

void PrintTo(const SideCase& c, std::ostream* os) {
  *os << "(" << c.x << ", " << c.y << ") scrolled by (" << c.scrollX << ", " << c.scrollY << ")";
}

class SideTable : public ::testing::TestWithParam<SideCase> {};

TEST_P(SideTable, MovesRightWhileTheCornerIsUnderTheLeftPlace) {
  const SideCase& c = GetParam();
  ASSERT_TRUE(Start({}));
  TextColour = kText;
  BackColour = kBack;
  ScrollOriginX = c.scrollX;
  ScrollOriginY = c.scrollY;
  SetDisplayStart(c.scrollX, c.scrollY);

  ShowDragPosition(c.x, c.y);

  EXPECT_EQ(DragPositionSide, c.side);
  if (c.scrollX == 0 && c.scrollY == 0) {
    const int bx = c.side ? 640 - 108 : 0;
    EXPECT_EQ(Pixel(bx, 0), kText);
    EXPECT_EQ(Pixel(bx + 107, 19), kText);
    EXPECT_EQ(Pixel(bx + 1, 1), kBack);
  }
}

INSTANTIATE_TEST_SUITE_P(Corners, SideTable,
                         ::testing::Values(SideCase{200, 200, 0, 0, 0}, SideCase{0, 0, 0, 0, 1},
                                           SideCase{107, 19, 0, 0, 1}, SideCase{108, 19, 0, 0, 0},
                                           SideCase{107, 20, 0, 0, 0}, SideCase{-40, -5, 0, 0, 1},
                                           SideCase{200, 130, 160, 120, 1}, SideCase{0, 0, 160, 120, 1},
                                           SideCase{200, 300, 160, 120, 0}));

TEST(DragPosition, ShowsThePlayfieldPosition) {
  ASSERT_TRUE(Start({}));
  TextColour = kText;
  BackColour = kBack;
  PaintVram(compose_fixture::kUntouched);
  struct Shown {
    int16_t x, y;
    const char* text;
  };
  // The playfield's origin lies at (96, 80); a number of six characters is cut at the box's end.
  for (const Shown& s :
       {Shown{200, 123, "(  104,   43)"}, Shown{96, 80, "(    0,    0)"}, Shown{-32000, 200, "(-32096,  120"}}) {
    ShowDragPosition(s.x, s.y);
    std::vector<uint8_t> box(108 * 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 108; ++x) box[y * 108 + x] = Pixel(x, y);
    DrawBox(0, 100, 107, 119, kText, kBack);
    DrawText(2, 102, s.text, kText, kBack);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 108; ++x)
        ASSERT_EQ(box[y * 108 + x], Pixel(x, 100 + y)) << s.text << " at " << x << ", " << y;
  }
}

// Shown at the left, then moved right by an object in the top-left corner, then hidden: each
// place it left shows the set again as the layout drew it, also the menu bar and the border.
struct LayoutCase {
  const char* what;
  uint16_t playfieldWidth, playfieldHeight;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class RestoreTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RestoreTable, PutsTheSetBackWhereTheBoxStood) {
  const LayoutCase& c = GetParam();
  ASSERT_TRUE(
      Start({{MakeCel(8, 640, 480, [](int x, int y) { return (x / 7 + y / 5) % 3 ? 40 + x % 50 : 0; }), 0, 0, 0}}));
  PlayfieldWidth = c.playfieldWidth;
  PlayfieldHeight = c.playfieldHeight;
  compose_fixture::PlacePlayfield();
  for (uint16_t s = 0; s < kMaxSetViews; ++s) {
    ObjectTable[1].x[s] = ViewLeft;
    ObjectTable[1].y[s] = ViewTop;
  }
  ASSERT_TRUE(PlaceMenuBar(210, 40, 215, 0, [](int x, int y) { return (x + 2 * y) % 5 ? 9 : 0; }));
  TextColour = kText;
  BackColour = kBack;
  ShowSet();
  const std::vector<uint8_t> before = Screen();
  auto sameAsBefore = [&](int x1, int x2) {
    for (int y = 0; y < 20; ++y)
      for (int x = x1; x <= x2; ++x)
        if (Pixel(x, y) != before[y * 640 + x])
          return "differs at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return std::string();
  };

  ShowDragPosition(300, 300);
  ASSERT_EQ(DragPositionSide, 0);
  ShowDragPosition(0, 0);
  ASSERT_EQ(DragPositionSide, 1);
  EXPECT_EQ(sameAsBefore(0, 107), "") << c.what << ": the left place";
  EXPECT_EQ(Pixel(532, 0), kText) << c.what << ": the box at the right";
  HideDragPosition();
  EXPECT_EQ(FirstDifference(before, Screen()), "") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RestoreTable,
    ::testing::Values(LayoutCase{"the default playfield, below the menu bar's room", 448, 320},
                      LayoutCase{"a narrow playfield, the border reaching under the menu bar", 100, 320},
                      LayoutCase{"the whole screen", 640, 480},
                      LayoutCase{"little room above: the playfield's top rows beside the box", 600, 470},
                      LayoutCase{"little room above, the full width", 640, 460}));

// A cel above the playfield, where the box stands, is part of the picture the box covered.
TEST(DragPosition, GivesBackACelAboveThePlayfield) {
  ASSERT_TRUE(Start({{kisswriter::Cel::Filled(8, 448, 320, 44), 96, 80, 0},
                     {kisswriter::Cel::Filled(8, 30, 12, 61), 10, 4, 160000},
                     {kisswriter::Cel::Filled(8, 30, 12, 62), 560, 6, 161000}}));
  ASSERT_TRUE(PlaceMenuBar(210, 40, 215, 0, [](int x, int) { return x % 4 ? 9 : 0; }));
  TextColour = kText;
  BackColour = kBack;
  ShowSet();
  ComposeRect(10, 4, 30, 12);
  ComposeRect(560, 6, 30, 12);
  const std::vector<uint8_t> before = Screen();
  ASSERT_EQ(Pixel(10, 4), 61);
  ASSERT_EQ(Pixel(589, 17), 62);

  ShowDragPosition(300, 300);
  ASSERT_NE(Pixel(10, 4), 61) << "the box did not cover the cel";
  ShowDragPosition(0, 0);
  EXPECT_EQ(Pixel(10, 4), 61) << "the left place";
  ASSERT_NE(Pixel(589, 17), 62) << "the box did not cover the cel";
  HideDragPosition();

  EXPECT_EQ(FirstDifference(before, Screen()), "");
}

// The cursor may stand over the box when it goes; what it covered must not come back over the set.
TEST(DragPosition, GoesCleanlyFromUnderTheCursor) {
  ASSERT_TRUE(Start({{kisswriter::Cel::Filled(8, 448, 320, 44), 96, 80, 0}}));
  ASSERT_TRUE(PlaceMenuBar(210, 40, 215, 0, [](int x, int) { return x % 4 ? 9 : 0; }));
  TextColour = kText;
  BackColour = kBack;
  ShowSet();
  const std::vector<uint8_t> before = Screen();

  ShowDragPosition(300, 300);
  ShowCursor(50, 5);
  HideDragPosition();

  EXPECT_EQ(CursorState.visible, 0);
  EXPECT_EQ(FirstDifference(before, Screen()), "");
}

}  // namespace
