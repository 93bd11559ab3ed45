// What the menu bar's buttons and icons do: switching the set view and the palette group, the
// save menu, and restoring the current view's positions from the file.
#include <cstdio>

#include "fkiss/fkiss.h"
#include "popup/external_command.h"
#include "popup/message_window.h"
#include "popup/window.h"
#include "render/compositor.h"
#include "render/palette_upload.h"
#include "cnf/cnf_writer.h"
#include "cnf/position_restore.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "viewer/layout.h"
#include "menubar/menu_bar.h"

namespace {

// The playfield's part on the screen, at the present scroll position.
void ComposeVisiblePlayfield() {
  ComposeRect(static_cast<int16_t>(ViewLeft + ScrollOriginX), static_cast<int16_t>(ViewTop + ScrollOriginY),
              static_cast<int16_t>(ViewRight - ViewLeft + 1), static_cast<int16_t>(ViewBottom - ViewTop + 1));
}

}  // namespace

void SwitchSet(int16_t s) {
  if (s < 0 || s >= static_cast<int16_t>(kMaxSetViews) || !(UsedSetMask >> s & 1)) return;
  MenuButtonToggle(0, CurrentSet);
  MenuButtonToggle(1, SetPaletteGroups[CurrentSet]);
  MenuButtonToggle(0, static_cast<uint16_t>(s));
  MenuButtonToggle(1, SetPaletteGroups[s]);
  CurrentSet = static_cast<uint8_t>(s);
  UploadPalette(SetPaletteGroups[s]);
  ComposeVisiblePlayfield();
  ComposeMenuBar();
  FkissRaise(kEventSet, static_cast<uint16_t>(s));
}

void SwitchPaletteGroup(int16_t g) {
  // A negative group, which a script can ask for, names no button and no colours either.
  if (g < 0 || g >= static_cast<int16_t>(PaletteGroupCount)) return;
  MenuButtonToggle(1, SetPaletteGroups[CurrentSet]);
  MenuButtonToggle(1, static_cast<uint16_t>(g));
  SetPaletteGroups[CurrentSet] = static_cast<uint16_t>(g);
  UploadPalette(static_cast<uint16_t>(g));
  // The new colours reach the rest of the screen through the board's colour table.
  ComposeMenuBar();
  FkissRaise(kEventCol, static_cast<uint16_t>(g));
}

int16_t SaveMenu() {
  static const char* const kItems[] = {"Quit  ", "Save  ", "Shell ", "Cancel"};
  constexpr int16_t kColumns = 6;
  int16_t choice = PopupMenu(kItems, 4, kColumns);
  if (choice == kSaveShell) {
    // The empty command line is the command shell, run in the directory the user is in.
    RunExternalCommand(CnfDirectory, "", 0, 0, 1);
    return choice;
  }
  if (choice != kSaveSave) return choice;
  if (WriteCnf(ViewLeft, ViewTop) != 0) {
    // While the viewer runs its problems are shown on the screen, not on the console behind it.
    // /se does not end the program then: that would throw away the arrangement the user meant to
    // keep.
    MessageWindow(0, 0, {kCnfWriteError});
  } else if (ViewerFlags & kFlagExitAfterSave) {
    choice = kSaveQuit;
  }
  return choice;
}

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
