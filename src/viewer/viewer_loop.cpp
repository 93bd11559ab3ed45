#include "viewer/viewer_loop.h"

#include "display/screen.h"
#include "fkiss/fkiss.h"
#include "input/mouse.h"
#include "pc98/dos_console.h"
#include "render/compositor.h"
#include "render/palette_upload.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "viewer/layout.h"

namespace {

constexpr uint8_t kCursorWhite[3] = {255, 255, 255};
constexpr uint8_t kCursorColour = 255;

// TAB: the right button shows nothing (NORMAL), then comments (COMMENT), then comments and object
// information (COMMENT&INFO), then nothing again.
void NextRightButtonMode(int16_t, int16_t) {
  if (!(ViewerFlags & (kFlagRightComment | kFlagRightInfo))) {
    ViewerFlags |= kFlagRightComment;
  } else if ((ViewerFlags & (kFlagRightComment | kFlagRightInfo)) == kFlagRightComment) {
    ViewerFlags |= kFlagRightInfo;
  } else {
    ViewerFlags &= static_cast<uint16_t>(~(kFlagRightComment | kFlagRightInfo));
  }
}

struct CommandRow {
  uint16_t command;
  void (*action)(int16_t canvasX, int16_t canvasY);
};

// The buttons, BS, CTRL-Z, space, "/", "E" and the digits join this table with the menu bar, the
// picking and dragging, and the menu commands. ESC has no row: the loop ends on it.
constexpr CommandRow kCommands[] = {
    {kKeyTab, NextRightButtonMode},
};

void CarryOut(uint16_t command, int16_t canvasX, int16_t canvasY) {
  for (const CommandRow& row : kCommands) {
    if (row.command == command) {
      row.action(canvasX, canvasY);
      return;
    }
  }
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

bool IsDigit(uint16_t command) { return command >= '0' && command <= '9'; }

// The pointer follows the mouse while the buttons of a command are still held.
void WaitForButtonsUp() {
  while (AnyButtonDown()) {
    FkissServiceTimers();
    int16_t mx, my;
    MouseGetPos(mx, my);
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
  ShowCursor(mx, my);
  uint16_t command = ReadCommand();
  ScrollAtEdge(mx, my);
  if (command == kCommandNone) return command;
  CarryOut(command, static_cast<int16_t>(mx + ScrollOriginX), static_cast<int16_t>(my + ScrollOriginY));
  WaitForButtonsUp();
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

uint16_t ReadCommand() {
  uint16_t command = kCommandNone;
  if (DosKbhit()) command = static_cast<uint16_t>(DosGetch());
  if (LeftButtonDown()) command = kCommandLeftButton;
  if (RightButtonDown()) command = kCommandRightButton;
  return command;
}

void RunViewer() {
  // The cursors draw their bright pixels in colour 255.
  SetDacEntry(kCursorWhite, kCursorColour);
  LayoutAndShow();
  if (ViewerFlags & kFlagAutoView) {
    AutoView();
    return;
  }
  TimerRun();

  while (Pass() != kKeyEsc) {
  }

  FkissRaise(kEventEnd, 0);
  HideCursor();
}
