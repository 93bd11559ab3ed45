#include "display/board_detect.h"
#include "screen/display_modes.h"
#include "display/screen.h"
#include "base/start_values.h"

namespace {

const StartValues kDisplayStart(DisplayStartValues(), BoardPorts, BoardFlags, VramMegabytes, BankMask, BoardIoOffset, BoardFound,
                                RememberedPc98State, CursorState, ScreenWidth, ScreenHeight, CurrentMode);

}  // namespace

StartValueList& DisplayStartValues() {
  static StartValueList list;
  return list;
}

void ResetDisplayGlobals() { DisplayStartValues().Restore(); }
