// Scrolling a playfield larger than the screen: one step of 8 pixels moves the display start and
// draws only the strip that came into view; with /l the left button decides, not the pointer.
#include <gtest/gtest.h>

#include "display/screen.h"
#include "viewer/layout.h"
#include "viewer_fixture.h"

namespace {

constexpr uint8_t kMarker = 0xEE;
constexpr uint8_t kPlayfieldColour = 7;

// An 800 x 600 playfield covered by one block, on a 640 x 480 screen.
class ScrollTest : public ViewerTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Start(BlockSet(800, 600, {{0, 0, 800, 600, kPlayfieldColour}}), kMode640x480));
    LayoutAndShow();
  }

  // One step towards `direction` with the pointer on that edge and not pushed further.
  static void OneStep(uint8_t direction) {
    const int16_t x = direction == kScrollLeft ? 0 : direction == kScrollRight ? 639 : 320;
    const int16_t y = direction == kScrollUp ? 0 : direction == kScrollDown ? 479 : 240;
    MouseSetPos(x, y);
    ScrollView(direction);
  }

  // Screen pixels that no longer hold the marker.
  static std::vector<std::pair<int, int>> RedrawnPixels() {
    std::vector<std::pair<int, int>> redrawn;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (MonitorIndexAt(x, y) != kMarker) redrawn.emplace_back(x, y);
      }
    }
    return redrawn;
  }
};

struct StripCase {
  const char* name;
  uint8_t before;  // a step taken first, so that there is room to go back; 0 = none
  uint8_t direction;
  int16_t originX, originY;  // after the step
  bool columns;              // the strip is a band of columns (else of rows)
  int first, last;           // screen columns or rows that must be drawn again
  int alignedFirst, alignedLast;  // those that may be, as the compositor widens to multiples of 4
  uint8_t flags;
};

void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }

const StripCase kStrips[] = {
    {"Right", 0, kScrollRight, 8, 0, true, 631, 639, 628, 639, kScrollLeft | kScrollRight | kScrollDown},
    {"Down", 0, kScrollDown, 0, 8, false, 471, 479, 471, 479, kScrollUp | kScrollRight | kScrollDown},
    {"Left", kScrollRight, kScrollLeft, 0, 0, true, 0, 8, 0, 11, kScrollRight | kScrollDown},
    {"Up", kScrollDown, kScrollUp, 0, 0, false, 0, 8, 0, 8, kScrollRight | kScrollDown},
};

class Strip : public ScrollTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(Strip, OneStepMovesTheDisplayStartAndDrawsOnlyTheUncoveredStrip) {
  const StripCase& c = GetParam();
  if (c.before) OneStep(c.before);
  HideCursor();
  PaintVram(kMarker);

  OneStep(c.direction);

  EXPECT_EQ(ScrollOriginX, c.originX);
  EXPECT_EQ(ScrollOriginY, c.originY);
  EXPECT_EQ(DisplayStart(), static_cast<uint32_t>(c.originY * 640 + c.originX));
  EXPECT_EQ(ScrollFlags, c.flags);
  // The picture came back in the strip and nowhere else.
  for (int i = c.first; i <= c.last; i += c.last - c.first) {
    const int x = c.columns ? i : 300, y = c.columns ? 200 : i;
    EXPECT_EQ(MonitorIndexAt(x, y), kPlayfieldColour) << x << "," << y;
  }
  int outside = 0;
  for (auto [x, y] : RedrawnPixels()) {
    const int at = c.columns ? x : y;
    if (at < c.alignedFirst || at > c.alignedLast) ++outside;
  }
  EXPECT_EQ(outside, 0);
  const int across = c.columns ? 480 : 640;
  EXPECT_GE(RedrawnPixels().size(), static_cast<size_t>((c.last - c.first + 1) * across));
}

INSTANTIATE_TEST_SUITE_P(Directions, Strip, ::testing::ValuesIn(kStrips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollTest, AStepPutsThePointerBackOnePixelInsideTheEdge) {
  OneStep(kScrollRight);
  EXPECT_EQ(MouseState.MouseX, 638);
  OneStep(kScrollDown);
  EXPECT_EQ(MouseState.MouseY, 478);
}

TEST_F(ScrollTest, ScrollingLeavesNoTraceOfTheCursor) {
  // The loop shows the cursor where it found the pointer, on the edge, before it scrolls.
  ShowCursor(639, 240);
  OneStep(kScrollRight);
  ShowCursor(320, 100);
  OneStep(kScrollDown);

  HideCursor();
  int other = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) other += MonitorIndexAt(x, y) != kPlayfieldColour;
  }
  EXPECT_EQ(other, 0);
}

TEST_F(ScrollTest, AtTheEndOfTheWayNothingIsDrawn) {
  HideCursor();
  PaintVram(kMarker);

  OneStep(kScrollLeft);
  OneStep(kScrollUp);

  EXPECT_EQ(ScrollOriginX, 0);
  EXPECT_EQ(ScrollOriginY, 0);
  EXPECT_EQ(ScrollFlags, kScrollRight | kScrollDown);
  EXPECT_TRUE(RedrawnPixels().empty());
}

TEST_F(ScrollTest, TheMenuBarMovesWithTheView) {
  int16_t before[kMaxSetViews];
  for (uint16_t s = 0; s < kMaxSetViews; ++s) before[s] = ObjectTable[0].x[s];
  const int16_t objectBefore = ObjectTable[1].x[0];

  OneStep(kScrollRight);
  OneStep(kScrollRight);
  OneStep(kScrollDown);

  for (uint16_t s = 0; s < kMaxSetViews; ++s) {
    EXPECT_EQ(ObjectTable[0].x[s], before[s] + 16) << s;
    EXPECT_EQ(ObjectTable[0].y[s], 8) << s;
  }
  // Objects keep their canvas positions: the picture moves, not the set.
  EXPECT_EQ(ObjectTable[1].x[0], objectBefore);
}

TEST_F(ScrollTest, WithOptionLNoScrollWithoutTheLeftButton) {
  ViewerFlags |= kFlagScrollNeedsLeft;
  HideCursor();
  PaintVram(kMarker);

  OneStep(kScrollRight);

  EXPECT_EQ(ScrollOriginX, 0);
  EXPECT_EQ(ScrollFlags, kScrollRight | kScrollDown);
  EXPECT_TRUE(RedrawnPixels().empty());
}

TEST_F(ScrollTest, WithOptionLTheHeldButtonScrollsWhereverThePointerIs) {
  ViewerFlags |= kFlagScrollNeedsLeft;
  TheMachine().busMouse.SetMouseButtons(true, false);
  Wait(20);
  ASSERT_TRUE(LeftButtonDown());
  // The pointer leaves the edge at once; the button alone keeps the view moving, to the end.
  script.Move(5, -300, 0).Buttons(2000, false, false);
  script.Play();

  OneStep(kScrollRight);

  EXPECT_TRUE(script.Done()) << "returned before the button was released";
  EXPECT_EQ(ScrollOriginX, 160);
  EXPECT_EQ(ScrollFlags, kScrollLeft | kScrollDown);
}

// Display lines follow one another in memory, so while the view is scrolled sideways the rows
// beside the playfield's top and bottom lines share memory with them: every row outside the
// playfield must keep the border colour through the steps right and back.
TEST_F(ViewerTest, TheBorderAboveAndBelowAWideShortPlayfieldKeepsItsColourWhileScrolling) {
  ASSERT_NO_FATAL_FAILURE(Start(BlockSet(800, 300, {{0, 0, 800, 300, kPlayfieldColour}}), kMode640x480));
  LayoutAndShow();
  ASSERT_EQ(ViewTop, 90);
  ASSERT_EQ(ViewBottom, 389);

  for (uint8_t direction : {kScrollRight, kScrollRight, kScrollLeft, kScrollLeft}) {
    MouseSetPos(direction == kScrollRight ? 639 : 0, 200);
    ScrollView(direction);
    HideCursor();
    // The menu bar stands on the border at the top centre.
    const int barLeft = ObjectTable[0].x[CurrentSet] - ScrollOriginX;
    const int barRight = barLeft + CelTable[0].width - 1;
    const int barBottom = ObjectTable[0].y[CurrentSet] - ScrollOriginY + CelTable[0].height - 1;
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (y <= barBottom && x >= barLeft && x <= barRight) continue;
        const bool playfield = y >= ViewTop && y <= ViewBottom;
        const uint8_t want = playfield ? kPlayfieldColour : kBorder;
        if (MonitorIndexAt(x, y) != want && ++wrong <= 3) ADD_FAILURE() << "at " << x << "," << y;
      }
    }
    EXPECT_EQ(wrong, 0) << "origin " << ScrollOriginX;
  }
}

}  // namespace
