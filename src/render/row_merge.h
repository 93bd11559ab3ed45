// Row operations of the compositor: laying one row of cel pixels under what a picture row already
// holds, where a picture byte is written only while it is still 0.
//
// Each picture row keeps a bit for every 32 pixels, set once none of them is 0 any more. Under a
// few cels in front most of the picture is finished, and the cels behind pass over it without
// reading the picture, or their own pixels where all they would cover of a row is finished.
#pragma once

#include <cstdint>

// The finished blocks of one picture row, bit b for columns 32 b to 32 b + 31.
using RowBlocks = uint64_t;
constexpr uint32_t kBlockPixels = 32;
// A picture is clipped to the screen before it is built: its rows are no wider than the 64 blocks
// of a RowBlocks (the widest screen has 1280 pixels), and there are no more of them than the
// tallest screen has.
constexpr uint32_t kMaxPictureWidth = 64 * kBlockPixels;
constexpr uint16_t kMaxPictureRows = 1024;

// The blocks that columns [from, from + count) of a row touch; count is at least 1.
inline RowBlocks BlocksOf(uint32_t from, uint32_t count) {
  const uint32_t first = from / kBlockPixels, last = (from + count - 1) / kBlockPixels;
  return (~RowBlocks{0} >> (63 - (last - first))) << first;
}

// Where a cel row goes: count pixels from column from on of a picture row of width bytes, whose
// finished blocks are passed over and updated.
struct RowTarget {
  uint8_t* row;
  uint32_t width;
  RowBlocks& finished;
  uint32_t from, count;
};

// 8-bit pixels: row[from + i] takes src[i] where it is 0.
void MergeRow8(const RowTarget& to, const uint8_t* src);

// 4-bit pixels from cel column first on, whose byte is src[0] (the high nibble holds the even
// column): row[from + k] takes column first + k where it is 0. A value v shows as colour
// v + base - 1, base being the cel's palette base; 0 is transparent.
void MergeRow4(const RowTarget& to, const uint8_t* src, uint16_t first, uint16_t base);

// Every byte of the n that is still 0 becomes colour.
void FillUncovered(uint8_t* dst, uint32_t n, uint8_t colour);
