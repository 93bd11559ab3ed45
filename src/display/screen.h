// The screen interface every drawing goes through: a virtual screen of 8-bit palette indices in
// lines of ScreenWidth bytes, the colour table, the display start and the software mouse cursor.
// Coordinates are those of the visible screen (the scroll origin is added); rectangles are
// inclusive; nothing is clipped.
#pragma once

#include <cstdint>

// Packed rows between memory and a screen rectangle; the width x2 - x1 + 1 is even.
void PutBlock(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const uint8_t* src);
void GetBlock(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* dst);
// The whole display memory, below the visible screen too.
void FillVram(uint8_t value);
void FillRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
// Top and bottom rows in the border colour; the rows between have a border pixel at each end.
void DrawBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t border, uint8_t fill);
// Screen to screen, safe whichever way the rectangles overlap; hides the cursor first.
void CopyRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t dx, int16_t dy);
// A NUL-terminated Shift-JIS string, 16 pixels high, 8 pixels per single-byte and 16 per
// double-byte character, opaque background; hides the cursor first.
void DrawText(int16_t x, int16_t y, const char* s, uint8_t fg, uint8_t bg);
// rgb: three bytes 0-255.
void SetDacEntry(const uint8_t* rgb, uint8_t i);
// Virtual-screen position (x, y) becomes the top-left of the picture, taken down to 4 bytes.
void SetDisplayStart(int16_t x, int16_t y);

constexpr int kCursorSize = 16;
constexpr int kCursorPixels = kCursorSize * kCursorSize;

// The software cursor: a 16 x 16 image drawn as (screen AND andMask) XOR xorMask, with the screen
// under it kept aside while it shows.
struct SoftwareCursor {
  uint16_t visible;  // drawn on the screen now
  uint16_t dirty;    // the shape changed since it was last drawn
  int16_t x, y;      // top-left (the hot spot) where it was last drawn
  uint8_t save[kCursorPixels];
  const uint8_t* andMask;  // kCursorPixels bytes, row by row
  const uint8_t* xorMask;
};
extern SoftwareCursor CursorState;

// Installs an image; redraws at once if the cursor shows.
void SetCursorShape(const uint8_t* andMask, const uint8_t* xorMask);
// Draws the cursor at (x, y), removing it from its old place; nothing when it already shows there.
void ShowCursor(int16_t x, int16_t y);
// Puts back what lay under the cursor; nothing to the screen when it is not shown.
void HideCursor();

// Puts every global of the subsystem back to its start value, for a new run in the same process.
void ResetDisplayGlobals();
// Where the subsystem's files keep their globals' start values (base/start_values.h).
class StartValueList;
StartValueList& DisplayStartValues();
