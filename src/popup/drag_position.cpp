// The box at the top of the screen that shows a dragged object's position in the COMMENT&INFO
// mode.
#include <algorithm>
#include <cstdio>

#include "screen/display_modes.h"
#include "display/screen.h"
#include "render/ui_colours.h"
#include "popup/window.h"
#include "render/compositor.h"
#include "set/set_data.h"
#include "screen/view_layout.h"

uint8_t DragPositionSide;

namespace {

constexpr int16_t kBoxWidth = 108, kBoxHeight = 20;
// "(%5d,%5d)" fills the box; a six-character number would run past its right edge.
constexpr size_t kBoxColumns = 13;

int16_t BoxLeft(uint8_t side) { return side ? static_cast<int16_t>(ScreenWidth - kBoxWidth) : 0; }

}  // namespace

void ShowDragPosition(int16_t x, int16_t y) {
  // The box moves aside while the object's top-left corner lies under its left-hand place.
  const uint8_t side = y - ScrollOriginY < kBoxHeight && x - ScrollOriginX < kBoxWidth ? 1 : 0;
  if (side != DragPositionSide) {
    HideDragPosition();
    DragPositionSide = side;
  }
  char text[32];
  std::snprintf(text, sizeof text, "(%5d,%5d)", x - ViewLeft, y - ViewTop);
  text[kBoxColumns] = '\0';
  const int16_t bx = BoxLeft(side);
  // The frame is drawn straight into the screen; a cursor over it would later put back stale pixels.
  HideCursor();
  const auto fg = static_cast<uint8_t>(TextColour), bg = static_cast<uint8_t>(BackColour);
  DrawBox(bx, 0, static_cast<int16_t>(bx + kBoxWidth - 1), kBoxHeight - 1, fg, bg);
  DrawText(static_cast<int16_t>(bx + 2), 2, text, fg, bg);
}

void HideDragPosition() {
  const int16_t bx = BoxLeft(DragPositionSide);
  const auto right = static_cast<int16_t>(bx + kBoxWidth - 1);
  // The composed box brings back every cel, the menu bar and the border above the playfield.
  ComposeRect(static_cast<int16_t>(bx + ScrollOriginX), ScrollOriginY, kBoxWidth, kBoxHeight);
  // Beside the playfield's own rows the compositor leaves colour 0, where the layout shows the
  // border colour.
  const int16_t top = std::max<int16_t>(ViewTop, 0), bottom = std::min<int16_t>(ViewBottom, kBoxHeight - 1);
  if (top > bottom) return;
  const auto border = static_cast<uint8_t>(BorderColorIndex);
  if (ViewLeft > bx) FillRect(bx, top, std::min<int16_t>(static_cast<int16_t>(ViewLeft - 1), right), bottom, border);
  if (ViewRight < right) FillRect(std::max<int16_t>(static_cast<int16_t>(ViewRight + 1), bx), top, right, bottom, border);
}
