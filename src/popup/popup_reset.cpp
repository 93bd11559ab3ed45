#include "machine/start_values.h"
#include "popup/ui_colours.h"
#include "popup/window.h"

namespace {

const StartValues kPopupStart(WindowSave, DragPositionSide, TextColour, BackColour);

}  // namespace

void ResetPopupGlobals() { kPopupStart.Restore(); }
