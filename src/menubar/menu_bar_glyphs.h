// The little bitmaps the menu bar's picture is drawn from: the letters of its labels, the digits
// of its buttons and its five icons.
#pragma once

#include <cstdint>

// Rows of '#' (stroke) and '.' (nothing), top to bottom, all of one width.
struct Glyph {
  uint8_t height;
  const char* const* rows;
};

// Digits 0 to 9, 7 x 11.
extern const Glyph kDigitGlyphs[10];

// The labels of the two rows, 20 x 11.
extern const Glyph kSetLabelGlyph;
extern const Glyph kColLabelGlyph;

// Icons, at most 13 wide and 14 high: display modes, documents and the save menu in the upper
// row; restoring positions and another configuration in the lower row.
extern const Glyph kMonitorGlyph;
extern const Glyph kPageGlyph;
extern const Glyph kDisketteGlyph;
extern const Glyph kUTurnGlyph;
extern const Glyph kOneGlyph;
