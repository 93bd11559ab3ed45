#include "pc98/video/character_generator.h"

namespace {

// Row select (0xA5): bits 0-3 the row, bit 5 the left half of a full-width glyph (a half-width
// glyph lies in the left half too).
constexpr uint8_t kRowBits = 0x0F, kLeftHalf = 0x20;
// Port 0x68, mode flip-flop 1: bits 1-3 choose the flip-flop, bit 0 its value; flip-flop 5 is the
// kanji access mode (0x0A code access, 0x0B dot access).
constexpr uint8_t kFlipFlopBits = 0x0E, kKanjiAccess = 0x0A, kFlipFlopCommands = 0x0F;

}  // namespace

void CharacterGenerator::Install(PortBus& ports) {
  ports.Map(0xA1, this, kCodeLow);
  ports.Map(0xA3, this, kCodeHigh);
  ports.Map(0xA5, this, kRowSelect);
  ports.Map(0xA9, this, kPattern);
  ports.Map(0x68, this, kModeFlipFlop);
}

uint8_t CharacterGenerator::In(uint16_t offset) {
  if (offset != kPattern) {
    log_.Unexpected("read of a write-only character generator port");
    return 0xFF;
  }
  // In code access mode the generator serves the text display, not the processor.
  if (!dotAccess_) {
    log_.Unexpected("glyph read without dot access (port 68 <- 0B)");
    return 0xFF;
  }
  ++glyphReads_;
  uint16_t code = SelectedCode();
  if (!cached_ || code != cachedCode_) {
    rows_ = JisGlyph(code);
    cachedCode_ = code;
    cached_ = true;
  }
  uint16_t row = rows_[rowSelect_ & kRowBits];
  return static_cast<uint8_t>((rowSelect_ & kLeftHalf) ? row >> 8 : row);
}

void CharacterGenerator::Out(uint16_t offset, uint8_t value) {
  switch (offset) {
    case kCodeLow: codeLow_ = value; return;
    case kCodeHigh: codeHigh_ = value; return;
    case kRowSelect: rowSelect_ = value; return;
    case kModeFlipFlop:
      if ((value & kFlipFlopBits) == kKanjiAccess) dotAccess_ = value & 1;
      else if (value > kFlipFlopCommands) log_.Unexpected("port 68 command above 0F");
      return;
    default:
      // Writing patterns would define user characters, which the program never does.
      log_.Unexpected("write to the character generator's pattern port");
      return;
  }
}
