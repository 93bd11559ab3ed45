// The software mouse cursor, built on the block operations alone.
#include <cstring>

#include "display/screen.h"

SoftwareCursor CursorState;

namespace {

int16_t Far(int16_t v) { return static_cast<int16_t>(v + kCursorSize - 1); }

}  // namespace

void ShowCursor(int16_t x, int16_t y) {
  if (CursorState.visible && x == CursorState.x && y == CursorState.y && !CursorState.dirty) return;
  // Without an installed image there is nothing to draw.
  if (!CursorState.andMask || !CursorState.xorMask) return;
  HideCursor();
  uint8_t scratch[kCursorPixels];
  GetBlock(x, y, Far(x), Far(y), scratch);
  std::memcpy(CursorState.save, scratch, kCursorPixels);
  for (int i = 0; i < kCursorPixels; ++i) {
    scratch[i] = static_cast<uint8_t>((scratch[i] & CursorState.andMask[i]) ^ CursorState.xorMask[i]);
  }
  PutBlock(x, y, Far(x), Far(y), scratch);
  CursorState.x = x;
  CursorState.y = y;
  CursorState.visible = 1;
  CursorState.dirty = 0;
}

void HideCursor() {
  if (CursorState.visible) {
    PutBlock(CursorState.x, CursorState.y, Far(CursorState.x), Far(CursorState.y), CursorState.save);
  }
  CursorState.visible = 0;
}

void SetCursorShape(const uint8_t* andMask, const uint8_t* xorMask) {
  CursorState.andMask = andMask;
  CursorState.xorMask = xorMask;
  CursorState.dirty = 1;
  if (CursorState.visible) ShowCursor(CursorState.x, CursorState.y);
}
