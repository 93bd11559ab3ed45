#include "viewer/viewer_loop.h"


#include "screen/display_modes.h"
#include "display/screen.h"
#include "fkiss/fkiss.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "base/start_values.h"
#include "pc98/dos/dos_console.h"
#include "pc98/dos/dos_file.h"
#include "popup/cel_info.h"
#include "popup/external_command.h"
#include "render/compositor.h"
#include "render/palette_upload.h"
#include "set/set_data.h"
#include "sound/sound.h"
#include "startup/options.h"
#include "viewer/drag.h"
#include "viewer/layout.h"
#include "menubar/menu_bar.h"
#include "viewer/menu_commands.h"
#include "viewer/pick.h"
#include "tick/timer_hook.h"
#include "fkiss/set_switches.h"
#include "viewer/save_menu.h"
#include "viewer/restore_positions.h"

namespace {

constexpr uint8_t kCursorWhite[3] = {255, 255, 255};
constexpr uint8_t kCursorColour = 255;
constexpr uint16_t kKeyBackSpace = 8, kKeyCtrlZ = 26, kKeySpace = ' ', kKeySlash = '/';
constexpr char kPanicBatch[] = "panic.bat";

// Set when another configuration failed to load: there is no set left to show, and the loop ends
// whatever keys wait.
bool setLost = false;
const StartValues kLoopStart(ViewerStartValues(), setLost);

// TAB: the right button shows nothing (NORMAL), then comments (COMMENT), then comments and object
// information (COMMENT&INFO), then nothing again.
void NextRightButtonMode(int16_t, int16_t) {
  switch (RightButtonMode()) {
    case kRightButtonNormal: ViewerFlags |= kFlagRightComment; break;
    case kRightButtonComment: ViewerFlags |= kFlagRightInfo; break;
    default: ViewerFlags &= static_cast<uint16_t>(~(kFlagRightComment | kFlagRightInfo)); break;
  }
}

// Left button: the object whose cel shows under the pointer follows the mouse. The menu bar's own
// object (0) never moves: a click on the bar's lettering picks it and does nothing.
void PickAndDrag(int16_t canvasX, int16_t canvasY) {
  const CelPick pick = PickCel(canvasX, canvasY);
  if (pick.object > 0) DragObject(static_cast<uint16_t>(pick.object), static_cast<uint16_t>(pick.cel));
}

// Right button: in the COMMENT modes the popup of the cel under the pointer (the menu bar's cel
// has none); in NORMAL mode the menu bar's next colour, hidden after 15.
void RightButton(int16_t canvasX, int16_t canvasY) {
  if (ViewerFlags & (kFlagRightComment | kFlagRightInfo)) {
    const CelPick pick = PickCel(canvasX, canvasY);
    if (pick.cel >= 1) ShowCelInfo(CnfDirectory, CnfFileName, static_cast<uint16_t>(pick.cel));
    return;
  }
  MenuBarSetColour(static_cast<uint16_t>(MenuBarForeground + 1));
  ComposeMenuBar();
}

void ToggleMenuBar(int16_t, int16_t) {
  MenuBarToggle();
  ComposeMenuBar();
}

void RestoreFromFile(int16_t, int16_t) { RestorePositions(); }

// The user's emergency batch file, run in the set's folder with the PC-98's own screen on the
// monitor. One that the set brings along is the set's code: the runner asks first.
void RunPanicBatch(int16_t, int16_t) { RunExternalCommand(CnfDirectory, kPanicBatch, 0, 1, 1); }

void StartUpMode(int16_t, int16_t) { SwitchDisplayMode(CurrentMode); }

void Edit(int16_t, int16_t) { EditCnf(); }

struct CommandRow {
  uint16_t command;
  void (*action)(int16_t canvasX, int16_t canvasY);
};

// The buttons, BS, CTRL-Z, space, "/", "E" and the digits join this table with the menu bar, the
// picking and dragging, and the menu commands. ESC has no row: the loop ends on it.
constexpr CommandRow kCommands[] = {
    {kCommandLeftButton, PickAndDrag},
    {kCommandRightButton, RightButton},
    {kKeyBackSpace, StartUpMode},
    {kKeyTab, NextRightButtonMode},
    {kKeyCtrlZ, RestoreFromFile},
    {kKeySpace, RunPanicBatch},
    {kKeySlash, ToggleMenuBar},
    {'E', Edit},
    {'e', Edit},
};

bool IsDigit(uint16_t command) { return command >= '0' && command <= '9'; }

// A menu bar item under the left button; the command the loop goes on with, ESC after Quit.
uint16_t CarryOutMenuItem(MenuHit hit, uint16_t command) {
  switch (hit.item) {
    case kMenuSetButton: SwitchSet(hit.digit); break;
    case kMenuGroupButton: SwitchPaletteGroup(hit.digit); break;
    case kMenuSave:
      if (SaveMenu() == kSaveQuit) return kKeyEsc;
      break;
    case kMenuRestore: RestorePositions(); break;
    case kMenuDisplayModes: DisplayModeMenu(); break;
    case kMenuDocuments: DocumentMenu(); break;
    case kMenuOtherCnf:
      if (OpenOtherCnf() != 0) {
        setLost = true;
        return kKeyEsc;
      }
      break;
    default: break;
  }
  return command;
}

// Returns the command as the loop goes on with it.
uint16_t CarryOut(uint16_t command, int16_t canvasX, int16_t canvasY) {
  if (command == kCommandLeftButton) {
    const MenuHit hit = MenuBarHitTest(canvasX, canvasY);
    if (hit.item != kMenuNoItem) return CarryOutMenuItem(hit, command);
  }
  if (IsDigit(command)) {
    const auto d = static_cast<int16_t>(command - '0');
    if (KeyHeld(kKeyShift)) {
      SwitchPaletteGroup(d);
    } else {
      SwitchSet(d);
    }
    return command;
  }
  for (const CommandRow& row : kCommands) {
    if (row.command == command) {
      row.action(canvasX, canvasY);
      break;
    }
  }
  return command;
}

// At most one scroll per pass, whether or not there is a command: pushing the pointer against an
// edge is itself the request.
void ScrollAtEdge(int16_t mx, int16_t my) {
  if (my <= 0 && (ScrollFlags & kScrollUp)) {
    ScrollView(kScrollUp);
  } else if (mx <= 0 && (ScrollFlags & kScrollLeft)) {
    ScrollView(kScrollLeft);
  } else if (my >= MouseState.MouseMaxY && (ScrollFlags & kScrollDown)) {
    ScrollView(kScrollDown);
  } else if (mx >= MouseState.MouseMaxX && (ScrollFlags & kScrollRight)) {
    ScrollView(kScrollRight);
  }
}

// The pointer follows the mouse while the buttons of a command are still held.
void WaitForButtonsUp() {
  while (AnyButtonDown()) {
    FkissServiceTimers();
    int16_t mx, my;
    MouseGetPos(mx, my);
    FkissServiceInput(mx, my);
    ShowCursor(mx, my);
  }
}

// Keys typed while a command ran were meant for the picture as it was, so they go, and the
// command with them (an ESC then no longer quits). Digits typed in a row are all carried out.
uint16_t DiscardTypeAhead(uint16_t command) {
  while (!IsDigit(command) && DosKbhit()) {
    DosGetch();
    command = kCommandNone;
  }
  return command;
}

// One pass of the loop; the command it carried out.
uint16_t Pass() {
  FkissServiceTimers();
  int16_t mx, my;
  MouseGetPos(mx, my);
  FkissServiceInput(mx, my);
  ShowCursor(mx, my);
  uint16_t command = ReadCommand();
  ScrollAtEdge(mx, my);
  if (command == kCommandNone) return command;
  command = CarryOut(command, static_cast<int16_t>(mx + ScrollOriginX), static_cast<int16_t>(my + ScrollOriginY));
  WaitForButtonsUp();
  if (setLost) return kKeyEsc;
  return DiscardTypeAhead(command);
}

// /t: every used set view in turn, 1 to 9, with no pause, no event and no menu bar change.
void AutoView() {
  for (uint8_t s = 1; s < kMaxSetViews; ++s) {
    CurrentSet = s;
    if (!(UsedSetMask & 1u << s)) continue;
    UploadPalette(SetPaletteGroups[s]);
    ComposeRect(ViewLeft, ViewTop, static_cast<int16_t>(ViewRight - ViewLeft + 1),
                static_cast<int16_t>(ViewBottom - ViewTop + 1));
  }
}

}  // namespace

uint8_t RightButtonMode() {
  if (ViewerFlags & kFlagRightInfo) return kRightButtonCommentInfo;
  return ViewerFlags & kFlagRightComment ? kRightButtonComment : kRightButtonNormal;
}

uint16_t ReadCommand() {
  uint16_t command = kCommandNone;
  if (DosKbhit()) command = static_cast<uint16_t>(DosGetch());
  if (LeftButtonDown()) command = kCommandLeftButton;
  if (RightButtonDown()) command = kCommandRightButton;
  return command;
}

void RunViewer() {
  setLost = false;
  // The cursors draw their bright pixels in colour 255.
  SetDacEntry(kCursorWhite, kCursorColour);
  if (MenuBarBuild() != 0) return;
  LayoutAndShow();
  if (ViewerFlags & kFlagAutoView) {
    AutoView();
    // The end below does not run, yet the board must not be left playing into a vector that
    // goes with the program.
    SoundShutdown();
    return;
  }
  TimerRun();

  while (Pass() != kKeyEsc) {
  }

  if (SoundPlaying) SoundStop();
  FkissRaise(kEventEnd, 0);
  // A sound that END started plays to its end, unless a key cuts it short.
  while (SoundPlaying) {
    SoundPump();
    if (DosKbhit()) {
      DosGetch();
      break;
    }
  }
  SoundShutdown();
  HideCursor();
}
