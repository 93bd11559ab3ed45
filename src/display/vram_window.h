// The board's display memory as the processor sees it: a 32 KB window at segment 0xE000 switched in
// 16 KB banks, and the walk of a rectangle's rows through it.
#pragma once

#include <cstdint>

#include "pc98/core/memory.h"

constexpr uint16_t kVramSegment = 0xE000;
constexpr uint16_t kWindowSize = 0x8000;
constexpr uint32_t kBankSize = 16384;

// GR09 <- b, GR0A <- b + 1 (both within BankMask), GR0B bit 0 set.
void SetBank(uint16_t b);

inline FarPtr WindowAt(uint16_t offset) { return FarPtr{offset, kVramSegment}; }

// Walks the rows of a rectangle whose top-left lies at a linear VRAM address. Each row is handed
// over in pieces that lie inside the window: one piece, or two when the row runs over the window
// end, the second at offset 0 of the bank two higher.
class WindowWalk {
 public:
  WindowWalk(uint32_t linear, uint16_t lineBytes);

  // piece(FarPtr at, uint16_t first, uint16_t count) for the row's bytes [first, first + count);
  // then steps to the next row.
  template <typename Piece>
  void Row(uint16_t width, Piece piece) {
    if (offset_ + width > kWindowSize) {
      uint16_t head = static_cast<uint16_t>(kWindowSize - offset_);
      piece(WindowAt(offset_), uint16_t{0}, head);
      NextBank();
      piece(WindowAt(0), head, static_cast<uint16_t>(width - head));
      // The next row starts lineBytes_ - width bytes after this one ended, at width - head.
      offset_ = static_cast<uint16_t>(lineBytes_ - head);
      return;
    }
    piece(WindowAt(offset_), uint16_t{0}, width);
    offset_ = static_cast<uint16_t>(offset_ + lineBytes_);
    if (offset_ >= kWindowSize) {
      offset_ = static_cast<uint16_t>(offset_ - kWindowSize);
      NextBank();
    }
  }

 private:
  void NextBank();

  uint16_t bank_;
  uint16_t offset_;
  uint16_t lineBytes_;
};
