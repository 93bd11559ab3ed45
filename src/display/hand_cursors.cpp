#include "display/hand_cursors.h"

namespace {

// One character per pixel, hot spot top-left: '.' leaves the screen as it is, 'o' draws colour 0
// and 'X' colour 255 (white once the viewer has loaded that entry).
constexpr const char* kPointingGrid[kCursorSize] = {
    ".ooo............", "oXXXoooo........", "oXXXXoXXooo.....", ".oXXXXoXoXXooo..",
    "..oXXXoXXoXXoXo.", "...oXXXoXXoXoXo.", "....oXXXoXoXXXXo", "....oXXXoXXXXXXo",
    ".....oXXXXXXXXXo", "..oo.oXXXXXXXXXo", ".oXXooXXXXXXXXXo", ".oXXXooXXXXXXXo.",
    ".oXXXXXXXXXXXo..", "..oXXXXXXXXXo...", "...ooXXXXXXo....", ".....oooooo.....",
};
constexpr const char* kGrabbingGrid[kCursorSize] = {
    "...oooooooo.....", "..ooXXoXXoXo....", ".oXXoXXoXXoXo...", "oXXXXoXXXXXXXo..",
    "oXXXXXXXXXXXXo..", "oXXXXXXXXXXXXXo.", "oXXoXXXXXXXXXXo.", "oXoooXXXXXXXXXo.",
    ".oXXooXXXXXXXXo.", ".oXXXoXXXXXXXXo.", "..oXXXXXXXXXXoo.", "...oXXXXXXXoo...",
    "....ooXXXoo.....", "......ooo.......", "................", "................",
};

constexpr CursorImage FromGrid(const char* const (&grid)[kCursorSize]) {
  CursorImage image{};
  for (int r = 0; r < kCursorSize; ++r) {
    for (int c = 0; c < kCursorSize; ++c) {
      char pixel = grid[r][c];
      image.andMask[r * kCursorSize + c] = pixel == '.' ? 0xFF : 0x00;
      image.xorMask[r * kCursorSize + c] = pixel == 'X' ? 0xFF : 0x00;
    }
  }
  return image;
}

}  // namespace

constinit const CursorImage PointingHand = FromGrid(kPointingGrid);
constinit const CursorImage GrabbingHand = FromGrid(kGrabbingGrid);
