// Text on the screen: Shift-JIS strings drawn cell by cell from the character generator's glyphs.
#include "display/character_generator.h"
#include "display/screen.h"
#include "base/shift_jis.h"
#include "pc98/dos/machine_calls.h"

namespace {

// Port 0x68 switches the character generator to glyph reading and back.
constexpr uint16_t kCgModePort = 0x68;
constexpr uint8_t kCgReadGlyphs = 0x0B;
constexpr uint8_t kCgNormal = 0x0A;

constexpr int kHalfCell = 8;
constexpr int kFullCell = 16;

// Expands one byte of glyph pixels (bit 7 leftmost) into 8 palette indices.
void ExpandByte(uint8_t bits, uint8_t fg, uint8_t bg, uint8_t* out) {
  for (int i = 0; i < 8; ++i) out[i] = (bits << i & 0x80) ? fg : bg;
}

}  // namespace

void DrawText(int16_t x, int16_t y, const char* s, uint8_t fg, uint8_t bg) {
  Out8(kCgModePort, kCgReadGlyphs);
  HideCursor();
  const uint8_t* p = reinterpret_cast<const uint8_t*>(s);
  uint8_t block[kFullCell * kGlyphRows];
  int16_t bottom = static_cast<int16_t>(y + kGlyphRows - 1);
  while (*p) {
    if (IsShiftJisLead(p[0])) {
      if (!p[1]) break;
      uint8_t glyph[2 * kGlyphRows];
      ReadKanjiGlyph(ShiftJisToJis(p[0], p[1]), glyph);
      for (int r = 0; r < kGlyphRows; ++r) {
        ExpandByte(glyph[2 * r + 1], fg, bg, block + r * kFullCell);
        ExpandByte(glyph[2 * r], fg, bg, block + r * kFullCell + kHalfCell);
      }
      PutBlock(x, y, static_cast<int16_t>(x + kFullCell - 1), bottom, block);
      x = static_cast<int16_t>(x + kFullCell);
      p += 2;
    } else {
      uint8_t glyph[kGlyphRows];
      ReadAnkGlyph(p[0], glyph);
      for (int r = 0; r < kGlyphRows; ++r) ExpandByte(glyph[r], fg, bg, block + r * kHalfCell);
      PutBlock(x, y, static_cast<int16_t>(x + kHalfCell - 1), bottom, block);
      x = static_cast<int16_t>(x + kHalfCell);
      ++p;
    }
  }
  Out8(kCgModePort, kCgNormal);
}
