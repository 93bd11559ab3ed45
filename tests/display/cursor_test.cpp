// The software cursor: what it draws, what it keeps of the screen under it and puts back, when it
// redraws, and how it is cut at the right and bottom edges.
#include <gtest/gtest.h>

#include <utility>

#include <vector>

#include "display/hand_cursors.h"
#include "display/screen.h"
#include "display_fixture.h"

namespace {

uint8_t Background(int x, int y) { return static_cast<uint8_t>((x * 3 + y * 5) % 200 + 20); }

// Mode 00 with a patterned screen and the pointing hand installed.
void StartWithPattern() {
  StartInMode(0x00);
  for (uint32_t a = 0; a < 640u * 700; ++a) Chip().Vram().Write(a, Background(a % 640, a / 640));
  SetCursorShape(PointingHand.andMask, PointingHand.xorMask);
}

uint8_t ScreenAt(int x, int y) { return VramAt(static_cast<uint32_t>(y * 640 + x)); }

// The pixel the grid puts at (c, r) of the cursor over a background pixel b.
uint8_t Drawn(const char* const grid[16], int c, int r, uint8_t b) {
  switch (grid[r][c]) {
    case 'o': return 0x00;
    case 'X': return 0xFF;
    default: return b;
  }
}

const char* const kPointing[16] = {
    ".ooo............", "oXXXoooo........", "oXXXXoXXooo.....", ".oXXXXoXoXXooo..",
    "..oXXXoXXoXXoXo.", "...oXXXoXXoXoXo.", "....oXXXoXoXXXXo", "....oXXXoXXXXXXo",
    ".....oXXXXXXXXXo", "..oo.oXXXXXXXXXo", ".oXXooXXXXXXXXXo", ".oXXXooXXXXXXXo.",
    ".oXXXXXXXXXXXo..", "..oXXXXXXXXXo...", "...ooXXXXXXo....", ".....oooooo.....",
};
const char* const kGrabbing[16] = {
    "...oooooooo.....", "..ooXXoXXoXo....", ".oXXoXXoXXoXo...", "oXXXXoXXXXXXXo..",
    "oXXXXXXXXXXXXo..", "oXXXXXXXXXXXXXo.", "oXXoXXXXXXXXXXo.", "oXoooXXXXXXXXXo.",
    ".oXXooXXXXXXXXo.", ".oXXXoXXXXXXXXo.", "..oXXXXXXXXXXoo.", "...oXXXXXXXoo...",
    "....ooXXXoo.....", "......ooo.......", "................", "................",
};

// The screen around (x, y): the cursor of grid inside its 16 x 16 square, the background around.
void ExpectCursorAt(int x, int y, const char* const grid[16]) {
  for (int py = y - 4; py < y + 20; ++py) {
    for (int px = x - 4; px < x + 20; ++px) {
      if (px < 0 || py < 0 || px >= 640) continue;
      bool inside = px >= x && px < x + 16 && py >= y && py < y + 16;
      uint8_t want = inside ? Drawn(grid, px - x, py - y, Background(px, py)) : Background(px, py);
      ASSERT_EQ(ScreenAt(px, py), want) << "at (" << px << "," << py << ")";
    }
  }
}

void ExpectBackgroundAround(int x, int y) {
  for (int py = y - 4; py < y + 20; ++py)
    for (int px = x - 4; px < x + 20; ++px)
      if (px >= 0 && py >= 0 && px < 640) {
        ASSERT_EQ(ScreenAt(px, py), Background(px, py)) << px << "," << py;
      }
}

TEST(Cursor, DrawsThePointingHandAndKeepsWhatLayUnderIt) {
  StartWithPattern();
  ShowCursor(100, 50);
  ExpectCursorAt(100, 50, kPointing);
  EXPECT_EQ(CursorState.visible, 1);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(CursorState.save[i], Background(100 + i % 16, 50 + i / 16));
  HideCursor();
  ExpectBackgroundAround(100, 50);
  EXPECT_EQ(CursorState.visible, 0);
}

TEST(Cursor, MovingPutsBackTheOldPlace) {
  StartWithPattern();
  ShowCursor(100, 50);
  ShowCursor(108, 54);
  ExpectCursorAt(108, 54, kPointing);
  for (int py = 50; py < 54; ++py)
    for (int px = 100; px < 116; ++px) ASSERT_EQ(ScreenAt(px, py), Background(px, py));
  HideCursor();
  ExpectBackgroundAround(104, 52);
}

TEST(Cursor, ShapeChangeRedrawsAtOnceInPlace) {
  StartWithPattern();
  ShowCursor(200, 100);
  SetCursorShape(GrabbingHand.andMask, GrabbingHand.xorMask);
  ExpectCursorAt(200, 100, kGrabbing);
  HideCursor();
  ExpectBackgroundAround(200, 100);
}

TEST(Cursor, ShowingTwiceAtOneSpotDrawsOnce) {
  StartWithPattern();
  ShowCursor(40, 40);
  // A pixel changed under the cursor's square: a redraw would carry it into the saved pixels.
  Chip().Vram().Write(40 * 640 + 40, 0x99);
  ShowCursor(40, 40);
  EXPECT_EQ(ScreenAt(40, 40), 0x99) << "not drawn again";
  SetCursorShape(PointingHand.andMask, PointingHand.xorMask);
  EXPECT_EQ(ScreenAt(40, 40), Background(40, 40)) << "redrawn after the shape was set";
  ExpectCursorAt(40, 40, kPointing);
  EXPECT_EQ(CursorState.dirty, 0);
}

TEST(Cursor, ShapeChangeWhileHiddenWaitsForTheNextShow) {
  StartWithPattern();
  SetCursorShape(GrabbingHand.andMask, GrabbingHand.xorMask);
  ExpectBackgroundAround(0, 0);
  ShowCursor(0, 0);
  ExpectCursorAt(0, 0, kGrabbing);
}

TEST(Cursor, HidingWhenHiddenChangesNothing) {
  StartWithPattern();
  ShowCursor(60, 60);
  HideCursor();
  Chip().Vram().Write(60 * 640 + 61, 0x42);
  HideCursor();
  EXPECT_EQ(ScreenAt(61, 60), 0x42);
}

// At the right and bottom edges only the part of the hand on the screen is drawn; nothing lands
// at the left edge or on lines below the screen, and hiding puts back what it covered.
TEST(Cursor, AtTheRightAndBottomEdgesIsCutOff) {
  struct Spot {
    int x, y;
  };
  for (Spot spot : {Spot{640 - 8, 30}, Spot{100, 480 - 8}, Spot{640 - 1, 480 - 1}}) {
    StartWithPattern();
    ShowCursor(static_cast<int16_t>(spot.x), static_cast<int16_t>(spot.y));
    for (int r = 0; r < 17; ++r) {
      for (int c = -16; c < 16; ++c) {
        const int px = (spot.x + c + 640) % 640, py = spot.y + r;
        const bool covered = c >= 0 && r < 16 && spot.x + c < 640 && py < 480;
        const uint8_t want = covered ? Drawn(kPointing, c, r, Background(px, py)) : Background(px, py);
        ASSERT_EQ(ScreenAt(px, py), want) << spot.x << "," << spot.y << " at " << c << "," << r;
      }
    }
    HideCursor();
    for (int r = 0; r < 17; ++r)
      for (int px = 0; px < 640; ++px) ASSERT_EQ(ScreenAt(px, spot.y + r), Background(px, spot.y + r));
  }
}

TEST(Cursor, FollowsTheScrollOrigin) {
  StartWithPattern();
  ScrollOriginX = 8;
  ScrollOriginY = 16;
  ShowCursor(92, 34);
  ExpectCursorAt(100, 50, kPointing);
  HideCursor();
  ExpectBackgroundAround(100, 50);
}

TEST(Cursor, DrawingTextOrCopyingHidesIt) {
  StartWithPattern();
  ShowCursor(300, 300);
  CopyRect(0, 0, 15, 15, 400, 400);
  EXPECT_EQ(CursorState.visible, 0);
  ExpectBackgroundAround(300, 300);
  ShowCursor(300, 300);
  DrawText(0, 200, "A", 1, 2);
  EXPECT_EQ(CursorState.visible, 0);
  ExpectBackgroundAround(300, 300);
}

TEST(Cursor, WithoutAShapeDrawsNothing) {
  StartInMode(0x00);
  Chip().Vram().Fill(0, 0x33, 640 * 480);
  ShowCursor(10, 10);
  EXPECT_EQ(CursorState.visible, 0);
  EXPECT_EQ(ScreenAt(10, 10), 0x33);
}

// Drawn over any background, a hand shows that background, colour 0 or colour 255 at each point,
// and its white is outlined in colour 0 all round, so that it stands out on a white set too.
TEST(HandImages, ShowAWhiteHandOutlinedInColourZero) {
  for (const CursorImage* image : {&PointingHand, &GrabbingHand}) {
    StartInMode(0x00);
    CursorState = SoftwareCursor{};
    Chip().Vram().Fill(0, 0x33, 640 * 480);
    SetCursorShape(image->andMask, image->xorMask);
    ShowCursor(100, 100);
    int black = 0, white = 0;
    for (int y = 99; y <= 116; ++y) {
      for (int x = 99; x <= 116; ++x) {
        const uint8_t v = ScreenAt(x, y);
        ASSERT_TRUE(v == 0x33 || v == 0x00 || v == 0xFF) << x << "," << y << ": " << int{v};
        black += v == 0x00;
        white += v == 0xFF;
        if (v != 0xFF) continue;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          EXPECT_NE(ScreenAt(x + dx, y + dy), 0x33) << "white at " << x << "," << y << " meets the background";
        }
      }
    }
    EXPECT_GT(black, 20);
    EXPECT_GT(white, 40);
  }
}

}  // namespace
