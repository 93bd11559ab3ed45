// 16-dot glyphs by JIS code, drawn from GNU Unifont's Japanese file, for the character generator.
#pragma once

#include <array>
#include <cstdint>

// Sixteen rows, bit 15 of a row the leftmost pixel; a half-width glyph uses bits 15-8.
using GlyphRows = std::array<uint16_t, 16>;

// The Unicode character of a JIS code as the PC-98's character generator holds it: JIS X 0208
// (with the NEC additions of row 13) for full-width codes, JIS X 0201 in row 0x29 (roman) and row
// 0x2A (katakana) for half-width ones. 0 when the code holds no character.
uint32_t JisToUnicode(uint16_t jis);

// The glyph of a JIS code, zero rows when there is none. A full-width code gets a 16-dot glyph
// (a narrow Unifont glyph centred in it); a half-width code an 8-dot one. Unifont is read from
// disk once, at the first call.
GlyphRows JisGlyph(uint16_t jis);
