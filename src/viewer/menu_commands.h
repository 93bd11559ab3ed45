// The commands behind the menu bar's icons and keys that work on the run as a whole: another
// display mode, the set's documents, another configuration of the set's folder, and the editor.
#pragma once

#include <cstdint>

// The display modes the board can show, one item each, and " Cancel"; the mode on show is marked
// with "*". A chosen mode is switched to.
void DisplayModeMenu();
// Shows the set on a screen of mode m, laid out again for its size, without raising an event;
// nothing when m is on show already.
void SwitchDisplayMode(int16_t m);

// The files of the set's folder that are not set files, up to 24; the chosen one is shown in the
// document viewer. A window says so when there are none.
void DocumentMenu();

// The configurations of the set's folder, up to 24, the loaded one marked; the chosen one replaces
// the loaded set, which is read again when it is chosen itself. 0 = done or nothing chosen;
// 1 = the load failed, no set is loaded any more and the viewer must quit.
int OpenOtherCnf();

// The editor with every configuration of the set's folder, in that folder. The runner's answer.
int EditCnf();

// What the menus above list, for those that show them and for tests.
constexpr int16_t kFileMenuLimit = 24;
constexpr int kMenuItemSize = 40;  // a display mode's item is the longest, 31 characters
struct MenuItems {
  int16_t count = 0;
  char text[kFileMenuLimit + 1][kMenuItemSize] = {};
  const char* items[kFileMenuLimit + 1] = {};
};
// The display modes' items and " Cancel": 16 modes on a board of 2 MB or more, else 15.
void ListDisplayModes(MenuItems& list);
// The names of the folder's files whose extension is none of the set's own.
void ListDocuments(MenuItems& list);
// " NAME.CNF" for each configuration of the folder, "*NAME.CNF" for the loaded one.
void ListConfigurations(MenuItems& list);

// The editor's command line for EditCnf: the editor, then the folder's configurations. It stays
// within what the runner takes: kEditorLineSize - 1 characters and kEditorWordLimit words.
constexpr int kEditorLineSize = 128;
constexpr int kEditorWordLimit = 19;
void EditorCommandLine(char (&line)[kEditorLineSize]);
