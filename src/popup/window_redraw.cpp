#include "popup/window_redraw.h"

#include <algorithm>

#include "display/screen.h"
#include "render/compositor.h"
#include "set/set_data.h"
#include "screen/view_layout.h"
#include "menubar/menu_bar.h"

void RedrawFromSet(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  // Before the fill: a cursor taken off later would put back the pixels it covered before it.
  HideCursor();
  // The compositor draws nothing but cels and the strip above the playfield; beside and below it
  // the screen shows the border colour the layout cleared it to.
  FillRect(x1, y1, x2, y2, static_cast<uint8_t>(BorderColorIndex));
  const int16_t left = std::max(x1, ViewLeft), right = std::min(x2, ViewRight);
  const int16_t top = std::max(y1, ViewTop), bottom = std::min(y2, ViewBottom);
  if (left <= right && top <= bottom) {
    ComposeRect(static_cast<int16_t>(left + ScrollOriginX), static_cast<int16_t>(top + ScrollOriginY),
                static_cast<int16_t>(right - left + 1), static_cast<int16_t>(bottom - top + 1));
  }
  // The bar stands above the playfield, where the fill above went over it.
  if (CelCount > 0) ComposeMenuBar();
}
