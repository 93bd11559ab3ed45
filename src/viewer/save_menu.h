// The save menu behind the menu bar's save icon: Quit, Save, Shell, Cancel.
#pragma once

#include <cstdint>

// The choices of the save menu; -1 when nothing was chosen.
constexpr int16_t kSaveQuit = 0, kSaveSave = 1, kSaveShell = 2, kSaveCancel = 3;
// The save menu: Quit, Save, Shell, Cancel. Save writes the positions into the configuration and,
// with /se, answers Quit once they are written; a failed save is shown in a window. The choice,
// or -1.
int16_t SaveMenu();
