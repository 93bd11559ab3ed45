// The PC-98's text screen: the text VRAM at A000 (character codes, then attributes at A200) of
// 80 x 25 cells, and the console's writing into it, as the DOS console driver does.
#pragma once

#include <algorithm>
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
  // and TAB move the cursor, the last row scrolls up. Of the escape sequences, the console's
  // cursor and erase family acts (ESC [ n A/B/C/D, ESC [ row ; column H or f, ESC [ 0/1/2 J,
  // ESC [ 0/1/2 K, ESC [ s and u, ESC *); the others are read to their end and passed over.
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
  // Blanks the shown cells from `from` up to `to` (cell numbers row * kColumns + column).
  void Blank(int from, int to);
  // The cell number of the cursor, or of the last column when it stands past it.
  int CursorCell() const { return row_ * kColumns + std::min(column_, kColumns - 1); }
  // A byte while a sequence after ESC is read; false when none is, or when the byte breaks it off
  // and is to be printed as any other. Then the final byte of an ESC [ sequence.
  bool Escape(uint8_t b);
  void Control(char final);
  // Parameter i of the sequence, `absent` where it was not given.
  int Parameter(int i, int absent) const;
  // Parameter i as a count: absent or 0 count 1.
  int Count(int i) const { return std::max(Parameter(i, 1), 1); }
  void CursorUp() { row_ = std::max(row_ - Count(0), 0); }
  void CursorDown() { row_ = std::min(row_ + Count(0), kRows - 1); }
  void CursorRight() { column_ = std::min(column_ + Count(0), kColumns - 1); }
  void CursorLeft() { column_ = std::max(std::min(column_, kColumns - 1) - Count(0), 0); }
  void PlaceCursor();
  void EraseInScreen();
  void EraseInLine();
  void SaveCursor() { saved_ = {column_, row_}; }
  void RestoreCursor() { column_ = saved_[0], row_ = saved_[1]; }

  std::array<uint8_t, kSize> vram_{};
  uint64_t changes_ = 0;
  int column_ = 0, row_ = 0;
  std::array<int, 2> saved_{0, 0};
  // A sequence after ESC still being read: ESC [ with its numbers so far (-1 where none was
  // given) and its private mark ("<", "=", ">", "?" before them), or ESC ( / ESC ) with the
  // character set byte to come.
  enum class EscapeState { kNone, kStarted, kControl, kCharacterSet } escape_ = EscapeState::kNone;
  static constexpr int kParameters = 8;
  std::array<int, kParameters> parameters_{};
  int parameterIndex_ = 0;
  char private_ = 0;
  // A lead byte waiting for its second.
  int lead_ = -1;
};
