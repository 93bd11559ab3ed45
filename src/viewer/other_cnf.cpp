// Opening another configuration of the set's folder while the viewer runs: the loaded set is
// torn down and the chosen one counted, loaded and shown, with the display left on.
#include <cstdio>
#include <cstring>

#include "fkiss/fkiss.h"
#include "pc98/dos/dos_file.h"
#include "pc98/dos/dos_search.h"
#include "popup/window.h"
#include "ems/work_buffers.h"
#include "cnf/cel_reader.h"
#include "set/cnf_lexer.h"
#include "cnf/cnf_reader.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "startup/path_parts.h"
#include "viewer/layout.h"
#include "menubar/menu_bar.h"
#include "viewer/menu_commands.h"
#include "tick/timer_hook.h"

namespace {

constexpr int16_t kCnfColumns = 13;

void TearDownSet() {
  WorkBuffersReleaseAll();
  FreeSetTables();
  // Whatever the engine took goes back, also when a full macro space switched FKiSS off after it
  // started; each release does nothing for what was not taken.
  TimerHookRemove();
  FkissRelease();
  ViewerFlags &= static_cast<uint16_t>(~kFlagFkissActive);
  // The bar's image outlives the set: no button may stay inverted for the next one.
  MenuButtonToggle(0, CurrentSet);
  MenuButtonToggle(1, SetPaletteGroups[CurrentSet]);
}

// The load pass, once more with an empty pixel store when the cels kept from the sets before
// leave no room for this one's. 0 = loaded.
int LoadWithRetry() {
  int error = LoadPass();
  if (error == kCelEmsFull) {
    // Without the cel-file table the store was empty already.
    if (ViewerFlags & kFlagNoCelFileTable) return 1;
    error = ResetCelStore() != 0 ? 1 : LoadPass();
    if (error == 0) {
      // Takes the first attempt's memory message off the text screen again.
      DosPuts("\x1b[1A\x1b[K", DosStderr());
      return 0;
    }
  }
  if (error != 0) {
    DosPuts("\a\n", DosStderr());
    return 1;
  }
  return 0;
}

int LoadCnf() {
  if ((ViewerFlags & kFlagNoCelFileTable) && ResetCelStore() != 0) return 1;
  if (CountPass() != 0) return 1;
  if (WorkBuffersAcquire() != 0) return 1;
  return LoadWithRetry();
}

}  // namespace

void ListConfigurations(MenuItems& list) {
  list.count = 0;
  char pattern[kPathBufferSize];
  if (!JoinSetPath(pattern, CnfDirectory, "*.CNF")) return;
  DosFindData found;
  for (int more = DosFindFirst(pattern, 0, found); more == 0 && list.count < kFileMenuLimit;
       more = DosFindNext(found)) {
    // A name that CnfFileName cannot hold could not be opened by it.
    const size_t length = std::strlen(found.name);
    if (length >= static_cast<size_t>(kCnfFileNameSize)) continue;
    // The host may keep the name in small letters where DOS shows capitals.
    char upper[kCnfFileNameSize];
    std::memcpy(upper, found.name, length + 1);
    UpperCaseInPlace(upper);
    char* text = list.text[list.count];
    text[0] = std::strcmp(upper, CnfFileName) == 0 ? '*' : ' ';
    std::memcpy(text + 1, found.name, length + 1);
    list.items[list.count] = text;
    ++list.count;
  }
}

int OpenOtherCnf() {
  UpperCaseInPlace(CnfFileName);
  MenuItems list;
  ListConfigurations(list);
  const int16_t choice = PopupMenu(list.items, list.count, kCnfColumns);
  if (choice < 0) return 0;
  std::snprintf(CnfFileName, sizeof CnfFileName, "%s", list.items[choice] + 1);

  TearDownSet();
  // From here a failure leaves no set to show; its messages wait on the text screen.
  if (LoadCnf() != 0 || MenuBarBuild() != 0) return 1;
  LayoutAndShow();
  if (ViewerFlags & kFlagFkissActive) TimerRun();
  return 0;
}
