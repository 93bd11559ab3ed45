// The viewer's main event loop: the first picture, polling the mouse and the keyboard, one
// command per pass, and the end when the user quits.
#pragma once

#include <cstdint>

// The command of one pass: none, a button, or the character code of a key (0 to 255).
constexpr uint16_t kCommandNone = 0, kCommandLeftButton = 1, kCommandRightButton = 2;
constexpr uint16_t kKeyTab = 9, kKeyEsc = 27;

// Shows the loaded set and runs the viewer until the user quits; with /t it shows the set views
// one after another and returns.
void RunViewer();

// What one pass carries out: a key waiting is read, a button down replaces it, and the right
// button wins over the left.
uint16_t ReadCommand();

// The right button's mode, bits 0x08 and 0x10 of ViewerFlags: NORMAL (neither; a right click
// steps the menu bar's colour), COMMENT (0x08), COMMENT&INFO (0x10, as /r2 then /r0 leaves it
// alone, acts as both). TAB steps through them in this order.
constexpr uint8_t kRightButtonNormal = 0, kRightButtonComment = 1, kRightButtonCommentInfo = 2;
uint8_t RightButtonMode();

// Puts every global of the subsystem back to its start value, for a new run in the same process.
void ResetViewerGlobals();
// Where the subsystem's files keep their globals' start values (base/start_values.h).
class StartValueList;
StartValueList& ViewerStartValues();
