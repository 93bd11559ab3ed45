// Dragging: the object kept inside the visible playfield, what each step redraws, the cursor
// during the drag, and the position box of the COMMENT&INFO mode.
#include <gtest/gtest.h>

#include "drag/drag_run.h"
#include "render/ui_colours.h"

namespace {

using namespace drag_fixture;

struct EdgeCase {
  const char* what;
  std::string script;
  // Where the object's extent must end up, in canvas coordinates: one of its edges on the
  // playfield's edge; the other coordinate stays as caught.
  int left, top, right, bottom;
  bool scrolled;  // an 800 x 600 playfield on the 640 x 480 screen, scrolled to (160, 120)
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.what; }

class EdgeTable : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeTable, StopsTheObjectAtThePlayfieldsEdge) {
  const EdgeCase& c = GetParam();
  ASSERT_TRUE(Start({TestObject()}));
  int16_t grabX = kGrabX, grabY = kGrabY;
  if (c.scrolled) {
    PlayfieldWidth = 800;
    PlayfieldHeight = 600;
    ViewLeft = ViewTop = 0;
    ViewRight = 639;
    ViewBottom = 479;
    ScrollOriginX = 160;
    ScrollOriginY = 120;
    SetDisplayStart(ScrollOriginX, ScrollOriginY);
    grabX = static_cast<int16_t>(kGrabX - ScrollOriginX);
    grabY = static_cast<int16_t>(kGrabY - ScrollOriginY);
  }

  DragWith(c.script, grabX, grabY);

  const ObjectRecord& o = ObjectTable[1];
  EXPECT_EQ(o.x[0], c.left) << c.what;
  EXPECT_EQ(o.y[0], c.top) << c.what;
  EXPECT_EQ(o.x[0] + kObjectW - 1, c.right) << c.what;
  EXPECT_EQ(o.y[0] + kObjectH - 1, c.bottom) << c.what;
  // The mouse has the whole screen again.
  EXPECT_EQ(MouseState.MouseMinX, 0);
  EXPECT_EQ(MouseState.MouseMinY, 0);
  EXPECT_EQ(MouseState.MouseMaxX, 639);
  EXPECT_EQ(MouseState.MouseMaxY, 479);
}

// The default playfield lies at (96, 80) to (543, 399).
INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeTable,
    ::testing::Values(EdgeCase{"right", "move 500 0\nwait 100\nrelease left", 504, 200, 543, 229, false},
                      EdgeCase{"left", "move -500 0\nwait 100\nrelease left", 96, 200, 135, 229, false},
                      EdgeCase{"top", "move 0 -500\nwait 100\nrelease left", 200, 80, 239, 109, false},
                      EdgeCase{"bottom", "move 0 500\nwait 100\nrelease left", 200, 370, 239, 399, false},
                      EdgeCase{"right, and back a little", "move 500 0\nmove -10 0\nwait 100\nrelease left", 494, 200,
                               533, 229, false},
                      EdgeCase{"right of a scrolled playfield: its last column", "move 900 0\nwait 100\nrelease left",
                               760, 200, 799, 229, true}));

// One step of 16, 20, 24 or 60 pixels to the right, of an object 20 pixels wide: up to twice its
// width one rectangle around both places is composed, beyond that the two places alone, and the
// strip between them keeps what the screen held.
struct JumpCase {
  int16_t dx;
  bool twoRectangles;
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << "jump " << c.dx; }

class JumpTable : public ::testing::TestWithParam<JumpCase> {};

TEST_P(JumpTable, RedrawsTheUnionOrTheTwoPlaces) {
  const JumpCase& c = GetParam();
  constexpr int16_t kX = 200, kY = 200, kSize = 20;
  constexpr uint8_t kMarker = compose_fixture::kUntouched;
  // The cursor is hidden for the drag (/s), so that only the compositor draws.
  ASSERT_TRUE(Start({{kisswriter::Cel::Filled(8, kSize, kSize, kObjectColour), kX, kY, 0}},
                    kViewerFlagsAtStart | kFlagHideMouseOnDrag));
  PaintVram(kMarker);

  DragWith("move " + std::to_string(c.dx) + " 0\nwait 100\nrelease left", kX + 5, kY + 5);

  ASSERT_EQ(ObjectTable[1].x[0], kX + c.dx);
  const int newLeft = kX + c.dx, newRight = newLeft + kSize - 1;
  for (int y = kY - 2; y < kY + kSize + 2; ++y) {
    for (int x = kX - 4; x <= newRight + 4; ++x) {
      const bool rows = y >= kY && y < kY + kSize;
      const bool inOld = rows && x >= kX && x < kX + kSize;
      const bool inNew = rows && x >= newLeft && x <= newRight;
      const bool between = rows && x >= kX + kSize && x < newLeft;
      const bool composed = inOld || inNew || (between && !c.twoRectangles);
      const uint8_t expected = inNew ? kObjectColour : composed ? 0 : kMarker;
      ASSERT_EQ(Pixel(x, y), expected) << "jump " << c.dx << ", pixel (" << x << ", " << y << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Jumps, JumpTable,
                         ::testing::Values(JumpCase{16, false}, JumpCase{20, false}, JumpCase{24, true},
                                           JumpCase{60, true}));

// The grabbing hand is shown 3 pixels above the pointer while the object moves, unless /s hides
// the cursor for the whole drag; the pointing hand is installed again afterwards.
struct CursorCase {
  const char* what;
  uint16_t flags;
  bool shownWhileDragging;
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.what; }

class CursorTable : public ::testing::TestWithParam<CursorCase> {};

TEST_P(CursorTable, GrabbingHandOrNone) {
  const CursorCase& c = GetParam();
  ASSERT_TRUE(Start({TestObject()}, c.flags));
  ShowCursor(kGrabX, kGrabY);
  auto grabbingShown = std::make_shared<bool>(false);
  OnEveryYield([grabbingShown] {
    if (CursorState.andMask == GrabbingHand.andMask && CursorState.visible) *grabbingShown = true;
  });

  const DragResult r = DragWith("move 30 20\nwait 100\nmove 5 5\nwait 100\nrelease left");

  EXPECT_EQ(r.dx, 35);
  EXPECT_EQ(*grabbingShown, c.shownWhileDragging) << c.what;
  EXPECT_EQ(CursorState.andMask, PointingHand.andMask) << c.what;
  EXPECT_EQ(CursorState.xorMask, PointingHand.xorMask) << c.what;
  EXPECT_EQ(CursorState.visible != 0, c.shownWhileDragging) << c.what;
  if (c.shownWhileDragging) {
    EXPECT_EQ(CursorState.x, kGrabX + 35);
    EXPECT_EQ(CursorState.y, kGrabY + 25 - 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Flags, CursorTable,
                         ::testing::Values(CursorCase{"normal", kViewerFlagsAtStart, true},
                                           CursorCase{"/s", kViewerFlagsAtStart | kFlagHideMouseOnDrag, false}));

// In the COMMENT&INFO mode the position box shows at the top left while the object moves, and
// the screen under it is the set's again when the drag ends.
TEST(DragPositionBox, ShowsDuringTheDragAndGoesAfterIt) {
  ASSERT_TRUE(Start({TestObject()}, kViewerFlagsAtStart | kFlagRightInfo | kFlagHideMouseOnDrag));
  TextColour = 200;
  BackColour = 100;
  ShowSet();
  const std::vector<uint8_t> before = Screen();
  auto boxShown = std::make_shared<bool>(false);
  OnEveryYield([boxShown] {
    if (Pixel(0, 0) == 200 && Pixel(107, 19) == 200 && Pixel(1, 1) == 100) *boxShown = true;
  });

  const DragResult r = DragWith("move 10 0\nwait 100\nrelease left");
  ASSERT_EQ(r.dx, 10);

  EXPECT_TRUE(*boxShown);
  // Only the object's own columns changed: it left 10 of them and covered 10 new ones.
  const std::vector<uint8_t> after = Screen();
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool moved = y >= kObjectY && y < kObjectY + kObjectH && x >= kObjectX && x < kObjectX + kObjectW + 10;
      if (moved) continue;
      ASSERT_EQ(after[y * 640 + x], before[y * 640 + x]) << "pixel (" << x << ", " << y << ")";
    }
  }
}

}  // namespace
