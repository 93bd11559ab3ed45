// The popup menu: a window of items at the pointer, chosen with the mouse or the keys.
#include <algorithm>
#include <cstring>

#include "screen/display_modes.h"
#include "display/screen.h"
#include "tick/timer_hook.h"
#include "input/mouse.h"
#include "pc98/dos/dos_console.h"
#include "popup/row_choice.h"
#include "popup/text_row.h"
#include "render/ui_colours.h"
#include "popup/window.h"
#include "ems/work_buffers.h"

namespace {

constexpr int16_t kItemPixels = kRowPixels, kColumnPixels = 8;
// The frame and a pixel of space on each side of the items.
constexpr int16_t kInset = 2;

struct Menu {
  const char* const* items;
  int16_t columns;
  int16_t x1, y1, x2, y2;
};

// One item on its own row, cut to the menu's width: a long item must not run into the next row
// or out of the window, whose surroundings are not saved.
void DrawItem(const Menu& menu, int16_t i, bool highlighted) {
  char row[kMaxTextColumns + 1];
  std::strncpy(row, menu.items[i], kMaxTextColumns);
  row[kMaxTextColumns] = '\0';
  row[TakeTextRow(row, menu.columns)] = '\0';
  const auto text = static_cast<uint8_t>(TextColour), back = static_cast<uint8_t>(BackColour);
  DrawText(static_cast<int16_t>(menu.x1 + kInset), static_cast<int16_t>(menu.y1 + kInset + kItemPixels * i), row,
           highlighted ? back : text, highlighted ? text : back);
}

// Places the menu's top right just left of the pointer, its first item at the pointer's height,
// and moves it to the screen's left or top edge where it would run off the right or the bottom.
void Place(Menu& menu, int16_t width, int16_t height) {
  int16_t mx, my;
  MouseGetPos(mx, my);
  menu.x1 = std::max<int16_t>(static_cast<int16_t>(mx - width), 0);
  menu.y1 = std::max<int16_t>(static_cast<int16_t>(my - kInset), 0);
  if (menu.x1 + width - 1 >= ScreenWidth) menu.x1 = 0;
  if (menu.y1 + height - 1 >= ScreenHeight) menu.y1 = 0;
  menu.x2 = static_cast<int16_t>(menu.x1 + width - 1);
  menu.y2 = static_cast<int16_t>(menu.y1 + height - 1);
}

int16_t MenuHeight(int16_t n) { return static_cast<int16_t>(n * kItemPixels + 2 * kInset); }

// How many of the first n items the menu can show: its save must fit the work buffers, and the
// menu the screen. The items left out are the last ones.
int16_t ItemsThatFit(int16_t width, int16_t n) {
  const uint32_t saveMemory = static_cast<uint32_t>(WorkBufferCount) * kWorkBufferSize;
  while (n > 0 && (WindowSaveSize(static_cast<uint16_t>(width), static_cast<uint16_t>(MenuHeight(n))) >= saveMemory ||
                   MenuHeight(n) > ScreenHeight)) {
    --n;
  }
  return n;
}

}  // namespace

int16_t PopupMenu(const char* const* items, int16_t n, int16_t columns) {
  columns = std::min<int16_t>(columns, static_cast<int16_t>(ScreenWidth / kColumnPixels - 1));
  if (n <= 0 || columns <= 0) return -1;
  const auto width = static_cast<int16_t>((columns * kColumnPixels + 2 * kInset + 3) & ~3);
  n = ItemsThatFit(width, n);
  if (n == 0) return -1;

  Menu menu{items, columns, 0, 0, 0, 0};
  Place(menu, width, MenuHeight(n));
  OpenWindow(menu.x1, menu.y1, menu.x2, menu.y2);
  for (int16_t i = 0; i < n; ++i) DrawItem(menu, i, false);
  MouseSetLimits(static_cast<int16_t>(menu.x1 + kInset), static_cast<int16_t>(menu.y1 + kInset),
                 static_cast<int16_t>(menu.x2 - kInset), static_cast<int16_t>(menu.y2 - kInset));
  MouseSetPos(static_cast<int16_t>(menu.x2 - kInset), static_cast<int16_t>(menu.y1 + kInset));

  // The press that opened the menu is not a choice.
  while (LeftButtonDown()) {
    int16_t mx, my;
    MouseGetPos(mx, my);
    ShowCursor(mx, my);
  }
  const int16_t result =
      ChooseRow({static_cast<int16_t>(menu.y1 + kInset), n, [&](int16_t i, bool on) { DrawItem(menu, i, on); }});

  CloseWindow(menu.x1, menu.y1, menu.x2, menu.y2);
  MouseSetLimits(0, 0, static_cast<int16_t>(ScreenWidth - 1), static_cast<int16_t>(ScreenHeight - 1));
  // The time spent choosing does not run the alarms.
  TickReset();
  return result;
}
