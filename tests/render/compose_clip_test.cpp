// Which part of the screen a composed rectangle reaches: clipping to the visible window and the
// widening to a multiple of 4 pixels.
#include <gtest/gtest.h>

#include "render/compose_fixture.h"
#include "render/compositor.h"

namespace {

using namespace compose_fixture;

// Nothing composed anywhere on the visible screen.
bool ScreenUntouched() {
  for (uint8_t v : ScreenIndices())
    if (v != kUntouched) return false;
  return true;
}

void ScrollTo(int16_t x, int16_t y) {
  ScrollOriginX = x;
  ScrollOriginY = y;
  SetDisplayStart(x, y);
}

TEST(ComposeClip, RectanglesOutsideTheWindowOrWithoutAreaDrawNothing) {
  struct Case {
    const char* what;
    int16_t scrollX, scrollY;
    int16_t x, y, w, h;
  };
  const Case cases[] = {
      {"left", 0, 0, -50, 100, 40, 10},
      {"left, touching", 0, 0, -40, 100, 40, 10},
      {"above", 0, 0, 100, -20, 40, 20},
      {"right", 0, 0, 640, 100, 40, 10},
      {"far right", 0, 0, 30000, 100, 8000, 10},
      {"below", 0, 0, 100, 480, 40, 10},
      {"zero width", 0, 0, 100, 100, 0, 10},
      {"zero height", 0, 0, 100, 100, 40, 0},
      {"negative width", 0, 0, 100, 100, -8, 10},
      {"negative height", 0, 0, 100, 100, 8, -10},
      {"left of a scrolled window", 160, 0, 100, 100, 60, 10},
      {"above a scrolled window", 0, 96, 100, 50, 60, 46},
      {"right of a scrolled window", 160, 0, 800, 100, 60, 10},
  };
  ASSERT_TRUE(StartMachine());
  // A cel over the whole screen, so that anything drawn would show its colour.
  ASSERT_TRUE(PlaceCels({{.cel = kisswriter::Cel::Filled(8, 1000, 700, 7), .x = 0, .y = 0}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollTo(c.scrollX, c.scrollY);
    FillVram(kUntouched);
    ComposeRect(c.x, c.y, c.w, c.h);
    EXPECT_TRUE(ScreenUntouched());
  }
}

TEST(ComposeClip, WidthGrowsToAMultipleOfFourWithoutLeavingTheWindowOrCuttingTheRectangle) {
  struct Case {
    const char* what;
    int16_t scrollX, viewLeft;
    int16_t x, w;
    int first, last;  // screen columns composed
  };
  const Case cases[] = {
      {"grows left", 0, 96, 100, 5, 97, 104},
      {"held at ViewLeft, grows right", 0, 96, 96, 5, 96, 103},
      {"partly held at ViewLeft", 0, 96, 98, 5, 96, 103},
      {"two short", 0, 96, 100, 6, 98, 105},
      {"already a multiple", 0, 96, 100, 8, 100, 107},
      {"held at the scroll origin", 16, 0, 16, 5, 0, 7},
      {"clipped at the scroll origin, then held", 16, 0, 10, 11, 0, 7},
      {"clipped at the right edge, grows left", 0, 96, 630, 20, 628, 639},
      {"starts in the border: never cut, grows right", 0, 96, 94, 6, 94, 101},
      {"held at ViewLeft and by the screen's edge", 0, 97, 97, 543, 96, 639},
  };
  ASSERT_TRUE(StartMachine());
  ASSERT_TRUE(PlaceCels({{.cel = kisswriter::Cel::Filled(8, 1000, 700, 7), .x = 0, .y = 0}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollTo(c.scrollX, 0);
    ViewLeft = c.viewLeft;
    FillVram(kUntouched);
    ComposeRect(c.x, 100, c.w, 3);
    for (int sx = 0; sx < ScreenWidth; ++sx) {
      const bool inside = sx >= c.first && sx <= c.last;
      for (int sy = 99; sy <= 103; ++sy) {
        const bool row = sy >= 100 && sy <= 102;
        ASSERT_EQ(At(sx, sy), inside && row ? 7 : kUntouched) << "at " << sx << "," << sy;
      }
    }
  }
}

TEST(ComposeClip, RowsAreClippedToTheWindowToo) {
  ASSERT_TRUE(StartMachine());
  ASSERT_TRUE(PlaceCels({{.cel = kisswriter::Cel::Filled(8, 1000, 700, 7), .x = 0, .y = 0}}));
  ScrollTo(0, 40);
  ComposeRect(200, 30, 8, 20);  // canvas rows 30-49: only 40-49 are on the screen
  for (int sy = 0; sy < 12; ++sy) EXPECT_EQ(At(200, sy), sy < 10 ? 7 : kUntouched) << sy;
  ComposeRect(300, 515, 8, 20);  // canvas rows 515-534: only 515-519 are on the screen
  for (int sy = 470; sy < 480; ++sy) EXPECT_EQ(At(300, sy), sy >= 475 ? 7 : kUntouched) << sy;
}

TEST(ComposeClip, WithoutAWorkBufferNothingIsDrawn) {
  ASSERT_TRUE(StartMachine());
  ASSERT_TRUE(PlaceCels({{.cel = kisswriter::Cel::Filled(8, 100, 100, 7), .x = 100, .y = 100}}));
  WorkBuffersReleaseAll();
  ComposeRect(0, 0, 640, 480);
  EXPECT_TRUE(ScreenUntouched());
}

}  // namespace
