// The machinery every popup shares: saving the screen under a window and putting it back, the
// framed box, text that wraps inside a window, the popup menu, and the box that shows a dragged
// object's position. Coordinates are screen coordinates; one window is open at a time.
#pragma once

#include <cstdint>

// Bytes that saving a w x h window takes, its rows counted as multiples of 4 bytes. Popups compare
// it with the save memory to decide how many rows fit.
uint32_t WindowSaveSize(uint16_t w, uint16_t h);

// Saves the rectangle and draws the frame in TextColour around BackColour.
void OpenWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Puts back what lay under the window OpenWindow saved; it is given the same rectangle.
void CloseWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Draws s from (x, y) in rows of 16 pixels that wrap at `right` back to left + 2, while a whole
// row still fits above `bottom`; x and y move on with the text. Control characters in s become
// spaces in place. 1 when text remained that did not fit, else 0. The text starts at y, which the
// caller places at or below `top`.
int DrawWrappedText(char* s, int16_t& x, int16_t& y, int16_t left, int16_t top, int16_t right, int16_t bottom);

// A menu of n items, columns characters wide, opened at the pointer and chosen with the mouse or
// the keys (ChooseRow): the index of the item under the pointer when the left button went down
// or RETURN was pressed, or -1 for the right button, ESC, or when there is nothing to choose. A menu the save memory or the screen cannot hold
// loses its last items.
int16_t PopupMenu(const char* const* items, int16_t n, int16_t columns);

// The position of a dragged object (canvas coordinates), shown in playfield coordinates in a box
// at the top of the screen: at the left edge, or at the right edge while the object's corner lies
// under the left-hand place.
void ShowDragPosition(int16_t x, int16_t y);
// Removes the box, redrawing the set and the border under it.
void HideDragPosition();

// What the open window's save uses. Bands of 65000 / w rows go into work buffers, the overflow
// into 64 KB chunks of expanded memory under a handle of their own, and the last band always
// into a work buffer.
constexpr uint16_t kNoPopupHandle = 255;
struct WindowSaveRecord {
  uint8_t buffersUsed = 0;
  uint8_t chunksUsed = 0;
  uint16_t emsHandle = kNoPopupHandle;
  // 64 KB units of expanded memory the document viewer may save into; it sets this before it
  // sizes its window, and closing a window that used expanded memory resets it to 0.
  uint8_t emsFreeForSaving = 0;
  // The rectangle saved, and the rows whose pixels could not be kept (first > last when none):
  // those are drawn again from the set when the window closes.
  int16_t x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  int16_t unsavedFirst = 0, unsavedLast = -1;
};
extern WindowSaveRecord WindowSave;

// Which side the drag position box stands on: 0 left, 1 right.
extern uint8_t DragPositionSide;

// Puts every global of the subsystem back to its start value, for a new run in the same process.
void ResetPopupGlobals();
// Where the subsystem's files keep their globals' start values (base/start_values.h).
class StartValueList;
StartValueList& PopupStartValues();
