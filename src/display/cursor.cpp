// The software mouse cursor, built on the block operations alone.
#include <algorithm>
#include <cstring>

#include "screen/display_modes.h"
#include "display/screen.h"

SoftwareCursor CursorState;

namespace {

// The cursor's block, cut at the right and bottom edges of the screen: a block past the right
// edge would run on into the next lines of display memory and show there, at the left.
struct CursorBlock {
  int16_t x2, y2;
  int width, height;
};

CursorBlock BlockAt(int16_t x, int16_t y) {
  const int width = std::min(kCursorSize, ScreenWidth - x), height = std::min(kCursorSize, ScreenHeight - y);
  return {static_cast<int16_t>(x + width - 1), static_cast<int16_t>(y + height - 1), width, height};
}

}  // namespace

void ShowCursor(int16_t x, int16_t y) {
  if (CursorState.visible && x == CursorState.x && y == CursorState.y && !CursorState.dirty) return;
  // Without an installed image there is nothing to draw.
  if (!CursorState.andMask || !CursorState.xorMask) return;
  HideCursor();
  const CursorBlock block = BlockAt(x, y);
  if (block.width <= 0 || block.height <= 0) return;
  uint8_t scratch[kCursorPixels];
  GetBlock(x, y, block.x2, block.y2, scratch);
  std::memcpy(CursorState.save, scratch, kCursorPixels);
  for (int row = 0; row < block.height; ++row) {
    for (int column = 0; column < block.width; ++column) {
      const int i = row * block.width + column, shape = row * kCursorSize + column;
      scratch[i] = static_cast<uint8_t>((scratch[i] & CursorState.andMask[shape]) ^ CursorState.xorMask[shape]);
    }
  }
  PutBlock(x, y, block.x2, block.y2, scratch);
  CursorState.x = x;
  CursorState.y = y;
  CursorState.visible = 1;
  CursorState.dirty = 0;
}

void HideCursor() {
  if (CursorState.visible) {
    const CursorBlock block = BlockAt(CursorState.x, CursorState.y);
    PutBlock(CursorState.x, CursorState.y, block.x2, block.y2, CursorState.save);
  }
  CursorState.visible = 0;
}

void SetCursorShape(const uint8_t* andMask, const uint8_t* xorMask) {
  CursorState.andMask = andMask;
  CursorState.xorMask = xorMask;
  CursorState.dirty = 1;
  if (CursorState.visible) ShowCursor(CursorState.x, CursorState.y);
}
