// The display mode menu and the switch to another mode, which lays the set out again for the new
// screen.
#include <cstdio>
#include <cstring>

#include "display/board_detect.h"
#include "display/display_mode.h"
#include "screen/display_modes.h"
#include "popup/window.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "viewer/layout.h"
#include "viewer/menu_commands.h"

void ListDisplayModes(MenuItems& list) {
  // The last mode, 1280 x 1024, needs more memory than a 1 MB board has.
  const auto modes = static_cast<int16_t>(VramMegabytes >= 2 ? kDisplayModeCount : kDisplayModeCount - 1);
  for (int16_t i = 0; i < modes; ++i) {
    const DisplayModeRecord& record = DisplayModeTable[i];
    char* text = list.text[i];
    std::snprintf(text, kMenuItemSize, " %4d x %-4d (%dHz) %s", record.width, record.height, record.refresh,
                  MonitorLabels[record.label]);
    if (record.mode == static_cast<uint16_t>(RequestedMode)) text[0] = '*';
    list.items[i] = text;
  }
  std::snprintf(list.text[modes], kMenuItemSize, " Cancel");
  list.items[modes] = list.text[modes];
  list.count = static_cast<int16_t>(modes + 1);
}

void DisplayModeMenu() {
  MenuItems list;
  ListDisplayModes(list);
  const int16_t choice = PopupMenu(list.items, list.count, static_cast<int16_t>(std::strlen(list.items[0])));
  if (choice >= 0 && choice < list.count - 1) SwitchDisplayMode(static_cast<int16_t>(DisplayModeTable[choice].mode));
}

void SwitchDisplayMode(int16_t m) {
  if (m == RequestedMode) return;
  SetMode(m);
  RequestedMode = m;
  // Back to playfield coordinates, which the layout turns into the new screen's canvas ones.
  for (uint16_t i = 1; i < ObjectCount; ++i) {
    ObjectRecord& o = ObjectTable[i];
    for (uint16_t s = 0; s < SetCount; ++s) {
      o.x[s] = static_cast<int16_t>(o.x[s] - ViewLeft);
      o.y[s] = static_cast<int16_t>(o.y[s] - ViewTop);
    }
  }
  // The set only moves to another screen: the start-up events are not heard again.
  const uint16_t flags = ViewerFlags;
  ViewerFlags &= static_cast<uint16_t>(~kFlagFkissActive);
  LayoutAndShow();
  ViewerFlags = flags;
}
