#include "viewer/restore_positions.h"

#include <cstdio>

#include "cnf/position_restore.h"
#include "menubar/menu_bar.h"
#include "popup/message_window.h"
#include "render/compositor.h"
#include "render/palette_upload.h"
#include "screen/view_layout.h"
#include "set/set_data.h"

void RestorePositions() {
  MenuButtonToggle(1, SetPaletteGroups[CurrentSet]);
  const int result = RestoreSetPositions(CurrentSet);
  MenuButtonToggle(1, SetPaletteGroups[CurrentSet]);
  if (result != 0) {
    // The console's bell would not be seen over the set: the window says what went wrong.
    char message[kCnfFileNameSize + 16];
    std::snprintf(message, sizeof message, "Can't open %s", CnfFileName);
    MessageWindow(0, 0, {message});
    return;
  }
  // The file has playfield coordinates; the canvas has the playfield at (ViewLeft, ViewTop).
  for (uint16_t i = 1; i < ObjectCount; ++i) {
    ObjectTable[i].x[CurrentSet] = static_cast<int16_t>(ObjectTable[i].x[CurrentSet] + ViewLeft);
    ObjectTable[i].y[CurrentSet] = static_cast<int16_t>(ObjectTable[i].y[CurrentSet] + ViewTop);
  }
  ComposeVisiblePlayfield();
  UploadPalette(SetPaletteGroups[CurrentSet]);
}
