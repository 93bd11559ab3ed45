#include "display/character_generator.h"

#include <cstring>

#include "pc98/dos/machine_calls.h"

namespace {

// Character generator ports: code low byte, code high byte, row select, row data.
constexpr uint16_t kCodeLowPort = 0xA1;
constexpr uint16_t kCodeHighPort = 0xA3;
constexpr uint16_t kRowPort = 0xA5;
constexpr uint16_t kDataPort = 0xA9;
constexpr uint8_t kLeftHalf = 0x20;
// ANK codes live in two rows of the generator: ASCII and half-width katakana.
constexpr uint8_t kAsciiRow = 0x09;
constexpr uint8_t kKatakanaRow = 0x0A;

bool ValidTrail(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

}  // namespace

uint16_t ShiftJisToJis(uint8_t lead, uint8_t trail) {
  if (lead >= 0xF0 || !ValidTrail(trail)) return 0;
  int row = (lead >= 0xE0 ? lead - 0xC1 : lead - 0x81) * 2 + 0x21;
  int cell;
  if (trail >= 0x9F) {
    ++row;
    cell = trail - 0x7E;
  } else {
    cell = trail - (trail >= 0x80 ? 0x20 : 0x1F);
  }
  return static_cast<uint16_t>(row << 8 | cell);
}

void ReadKanjiGlyph(uint16_t jis, uint8_t* glyph) {
  Out8(kCodeLowPort, static_cast<uint8_t>(jis));
  Out8(kCodeHighPort, static_cast<uint8_t>((jis >> 8) - 0x20));
  for (uint8_t r = 0; r < kGlyphRows; ++r) {
    Out8(kRowPort, r);
    glyph[2 * r] = In8(kDataPort);
    Out8(kRowPort, r | kLeftHalf);
    glyph[2 * r + 1] = In8(kDataPort);
  }
}

void ReadAnkGlyph(uint8_t b, uint8_t* glyph) {
  if (b >= 0x21 && b <= 0x7F) {
    Out8(kCodeLowPort, b);
    Out8(kCodeHighPort, kAsciiRow);
  } else if (b >= 0xA1 && b <= 0xDF) {
    Out8(kCodeLowPort, static_cast<uint8_t>(b - 0x80));
    Out8(kCodeHighPort, kKatakanaRow);
  } else {
    std::memset(glyph, 0, kGlyphRows);
    return;
  }
  for (uint8_t r = 0; r < kGlyphRows; ++r) {
    Out8(kRowPort, r | kLeftHalf);
    glyph[r] = In8(kDataPort);
  }
}
