// Row operations of the compositor: laying one row of cel pixels under what a picture row already
// holds, where a picture byte is written only while it is still 0.
#pragma once

#include <cstdint>

// The picture colour of each 4-bit pixel value for one palette base: 0 stays transparent, v
// becomes v + base - 1. Kept per source byte, so that one byte gives two picture pixels at once.
struct NibbleColours {
  uint8_t high[256];  // colour of the left pixel (high nibble) of a source byte
  uint8_t low[256];   // colour of the right pixel (low nibble)
};

// The table for a palette base; the last one built is kept, since most cels share a base.
const NibbleColours& NibbleColoursFor(uint16_t base);

// 8-bit pixels: dst[i] takes src[i] where dst[i] is 0.
void MergeRow8(uint8_t* dst, const uint8_t* src, uint32_t n);

// 4-bit pixels: count cel columns from column first, whose byte is src[0] (the high nibble holds
// the even column); dst[k] takes column first + k where it is 0.
void MergeRow4(uint8_t* dst, const uint8_t* src, uint16_t first, uint32_t count,
               const NibbleColours& colours);

// Every byte of the n that is still 0 becomes colour.
void FillUncovered(uint8_t* dst, uint32_t n, uint8_t colour);
