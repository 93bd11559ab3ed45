// The PC-98's text screen: the text VRAM at A000 (character codes, then attributes at A200) of
// 80 x 25 cells, and the console's writing into it, as the DOS console driver does.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pc98/core/memory.h"

class TextScreen : public MemoryDevice {
 public:
  static constexpr uint32_t kSegmentStart = 0xA0000;
  // Codes at A000:0000, attributes at A200:0000; 8 KB each, of which 80 x 25 cells are shown.
  static constexpr uint32_t kAttributeOffset = 0x2000, kSize = 0x4000;
  static constexpr int kColumns = 80, kRows = 25;
  // The dots of a cell on the monitor: 25 rows of 16 lines make its 400.
  static constexpr int kCellWidth = 8, kCellHeight = 16;
  // Attribute bits: ST (shown), BL (blink), RV (reverse), UL (underline), then B, R, G at bits 5-7.
  static constexpr uint8_t kShown = 0x01, kReverse = 0x04, kUnderline = 0x08;
  static constexpr uint8_t kBlue = 0x20, kRed = 0x40, kGreen = 0x80;
  static constexpr uint8_t kWhite = kGreen | kRed | kBlue | kShown;
  // A code word's low byte is the first JIS byte less 0x20 for a full-width character (an ANK
  // character has a high byte of 0); its right half has bit 7 of the low byte set.
  static constexpr uint8_t kRightHalf = 0x80;

  TextScreen();

  // The code word and the attribute of a cell.
  uint16_t Code(int column, int row) const;
  uint8_t Attribute(int column, int row) const;

  // Console output in Shift-JIS, whole characters: printed at the cursor in white; CR, LF, BS
  // and TAB move the cursor, the last row scrolls up, and of the escape sequences ESC [ 2 J
  // clears the screen and ESC [ row ; column H places the cursor (others are passed over).
  void Print(const char* sjis, size_t n);

  // Counts the writes, so that a front-end sees when the screen may have changed.
  uint64_t Changes() const { return changes_; }

  uint8_t Read(uint32_t offset) override { return offset < kSize ? vram_[offset] : 0xFF; }
  void Write(uint32_t offset, uint8_t value) override {
    if (offset < kSize) vram_[offset] = value, ++changes_;
  }

 private:
  void PutCell(uint16_t code);
  void NewLine();
  void Clear();
  void Escape(char final);

  std::array<uint8_t, kSize> vram_{};
  uint64_t changes_ = 0;
  int column_ = 0, row_ = 0;
  // A sequence after ESC still being read: its two numbers so far (1 where none was given).
  enum class EscapeState { kNone, kStarted, kParameters } escape_ = EscapeState::kNone;
  std::array<int, 2> parameters_{1, 1};
  int parameterIndex_ = 0;
  bool digits_ = false;
  // A lead byte waiting for its second.
  int lead_ = -1;
};
