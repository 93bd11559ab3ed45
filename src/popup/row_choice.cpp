#include "popup/row_choice.h"

#include <algorithm>

#include "display/screen.h"
#include "input/mouse.h"
#include "pc98/dos/dos_console.h"

namespace {

constexpr int kEsc = 27, kReturn = 13, kCursorUp = 0x0B, kCursorDown = 0x0A;

void MovePointerRows(int rows) {
  int16_t mx, my;
  MouseGetPos(mx, my);
  const int y = std::clamp(my + rows * kRowPixels, int{MouseState.MouseMinY}, int{MouseState.MouseMaxY});
  MouseSetPos(mx, static_cast<int16_t>(y));
}

}  // namespace

int16_t ChooseRow(const RowColumn& column) {
  int16_t highlighted = -1;
  for (;;) {
    int16_t mx, my;
    MouseGetPos(mx, my);
    // The mouse is confined to the rows, but a pointer put outside comes back in only as it moves.
    const auto row = static_cast<int16_t>(std::clamp((my - column.top) / kRowPixels, 0, column.rows - 1));
    if (row != highlighted) {
      if (highlighted >= 0) column.draw(highlighted, false);
      column.draw(row, true);
      highlighted = row;
    }
    if (column.showCursor) ShowCursor(mx, my);
    if (AnyButtonDown()) return RightButtonDown() ? static_cast<int16_t>(-1) : row;
    switch (DosDirectInput()) {
      case kEsc: return -1;
      case kReturn: return row;
      case kCursorUp: MovePointerRows(-1); break;
      case kCursorDown: MovePointerRows(1); break;
      default: break;
    }
  }
}
