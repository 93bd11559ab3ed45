#include "popup/text_window.h"

#include <algorithm>

#include "screen/display_modes.h"
#include "display/screen.h"
#include "input/mouse.h"
#include "pc98/dos/dos_console.h"
#include "popup/window.h"

int16_t ScreenTextColumns() { return static_cast<int16_t>(ScreenWidth / kTextColumnPixels - 1); }
int16_t ScreenTextRows() { return static_cast<int16_t>(ScreenHeight / kTextRowPixels - 1); }

TextWindowRect PlaceTextWindow(int16_t columns, int16_t rows, uint32_t saveMemory) {
  columns = std::max<int16_t>(columns, 0);
  const auto width = static_cast<int16_t>((columns * kTextColumnPixels + 2 * kTextInset + 3) & ~3);
  auto height = static_cast<int16_t>(std::max<int16_t>(rows, 0) * kTextRowPixels + 2 * kTextInset);
  while (height > 2 * kTextInset &&
         WindowSaveSize(static_cast<uint16_t>(width), static_cast<uint16_t>(height)) >= saveMemory) {
    height = static_cast<int16_t>(height - kTextRowPixels);
  }
  TextWindowRect r;
  if (height <= 2 * kTextInset) return r;
  int16_t mx, my;
  MouseGetPos(mx, my);
  r.x1 = std::max<int16_t>(static_cast<int16_t>(mx - width), 0);
  r.y1 = std::max<int16_t>(static_cast<int16_t>(my - height), 0);
  r.x2 = static_cast<int16_t>(r.x1 + width - 1);
  r.y2 = static_cast<int16_t>(r.y1 + height - 1);
  return r;
}

void FollowPointerWhileButtonsDown() {
  while (AnyButtonDown()) {
    int16_t mx, my;
    MouseGetPos(mx, my);
    ShowCursor(mx, my);
  }
}

int TypedKey() { return DosKbhit() ? DosGetch() : -1; }

void WaitForCloseRequest() {
  for (;;) {
    int16_t mx, my;
    MouseGetPos(mx, my);
    ShowCursor(mx, my);
    if (AnyButtonDown() || TypedKey() == kKeyEscape) return;
  }
}
