#include "base/start_values.h"
#include "render/ui_colours.h"
#include "popup/window.h"

namespace {

const StartValues kPopupStart(PopupStartValues(), WindowSave, DragPositionSide, TextColour, BackColour);

}  // namespace

StartValueList& PopupStartValues() {
  static StartValueList list;
  return list;
}

void ResetPopupGlobals() { PopupStartValues().Restore(); }
