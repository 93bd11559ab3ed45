// The frame of the text popups (the message window and the document viewer): their size for a
// number of columns and rows, the rows their save memory allows, their place at the pointer, and
// waiting for the user to close them.
#pragma once

#include <cstdint>

constexpr int16_t kTextColumnPixels = 8, kTextRowPixels = 16;
// The frame and a pixel of space inside it, on every side.
constexpr int16_t kTextInset = 2;
constexpr uint8_t kKeyEscape = 27;

struct TextWindowRect {
  int16_t x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};

// The widest and the tallest text the screen has room for, frame included.
int16_t ScreenTextColumns();
int16_t ScreenTextRows();

// A window of `columns` by `rows` with its bottom right at the pointer, pushed against the left or
// top edge where it would start off the screen. It loses its last rows while saving it would take
// saveMemory bytes or more; no rectangle (x2 < x1) when not even one row can be saved.
TextWindowRect PlaceTextWindow(int16_t columns, int16_t rows, uint32_t saveMemory);

// The cursor follows the mouse while a button is still down.
void FollowPointerWhileButtonsDown();
// The cursor follows the mouse until a button is pressed or ESC is typed; other keys are read and
// dropped.
void WaitForCloseRequest();
// A typed key, or -1 when none waits.
int TypedKey();
