// Glyphs from the PC-98's character generator, and the Shift-JIS to JIS X 0208 conversion that
// addresses its kanji.
#pragma once

#include <cstdint>

constexpr int kGlyphRows = 16;

// The JIS X 0208 code of a Shift-JIS pair, or 0 for a pair that has none.
uint16_t ShiftJisToJis(uint8_t lead, uint8_t trail);
// 16 rows of two bytes: per row the right half (pixels 8-15), then the left half (pixels 0-7).
void ReadKanjiGlyph(uint16_t jis, uint8_t* glyph);
// 16 rows of one byte; bytes outside 0x21-0x7F and 0xA1-0xDF give a blank cell.
void ReadAnkGlyph(uint8_t b, uint8_t* glyph);
