// The save menu: writing the positions into the configuration, or starting the command shell.
#include "viewer/save_menu.h"

#include "cnf/cnf_writer.h"
#include "popup/external_command.h"
#include "popup/message_window.h"
#include "popup/window.h"
#include "screen/view_layout.h"
#include "set/set_data.h"
#include "startup/options.h"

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
    // The console behind the set got the message too; the user at the screen sees it here. /se
    // does not end the program then: that would throw away the arrangement the user meant to keep.
    MessageWindow(0, 0, {kCnfWriteError});
  } else if (ViewerFlags & kFlagExitAfterSave) {
    choice = kSaveQuit;
  }
  return choice;
}
