#include "render/row_merge.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes merged after each search for a hole: long enough that the merge loop runs as vector code,
// short enough that a hole of a few pixels does not drag a long covered stretch through it.
constexpr uint32_t kChunk = 32;

// dst keeps its non-zero bytes and takes src where it is 0. Written as a mask rather than a
// choice, so that the compiler merges many bytes at a time instead of branching on each.
inline uint8_t Merged(uint8_t d, uint8_t s) { return static_cast<uint8_t>(d | (s & -(d == 0))); }

inline void Blend(uint8_t* __restrict dst, const uint8_t* __restrict src, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) dst[i] = Merged(dst[i], src[i]);
}

inline void BlendChunk(uint8_t* __restrict dst, const uint8_t* __restrict src) {
  for (uint32_t i = 0; i < kChunk; ++i) dst[i] = Merged(dst[i], src[i]);
}

// The first 0 byte at or after i, or n when the rest is covered. Where the picture is still
// empty, as under the first cel drawn, the search is not worth its call.
inline uint32_t NextHole(const uint8_t* dst, uint32_t i, uint32_t n) {
  if (i >= n || dst[i] == 0) return i;
  const void* hole = std::memchr(dst + i, 0, n - i);
  return hole ? static_cast<uint32_t>(static_cast<const uint8_t*>(hole) - dst) : n;
}

NibbleColours builtColours;
int32_t builtBase = -1;

}  // namespace

const NibbleColours& NibbleColoursFor(uint16_t base) {
  if (builtBase != base) {
    uint8_t colour[16] = {0};
    for (int v = 1; v < 16; ++v) colour[v] = static_cast<uint8_t>(v + base - 1);
    for (int b = 0; b < 256; ++b) {
      builtColours.high[b] = colour[b >> 4];
      builtColours.low[b] = colour[b & 15];
    }
    builtBase = base;
  }
  return builtColours;
}

void MergeRow8(uint8_t* dst, const uint8_t* src, uint32_t n) {
  for (uint32_t i = NextHole(dst, 0, n); i < n; i = NextHole(dst, i, n)) {
    if (n - i >= kChunk) {
      BlendChunk(dst + i, src + i);
      i += kChunk;
    } else {
      Blend(dst + i, src + i, n - i);
      return;
    }
  }
}

void MergeRow4(uint8_t* dst, const uint8_t* src, uint16_t first, uint32_t count,
               const NibbleColours& colours) {
  if (count == 0) return;
  if (first & 1) {
    // The left edge cuts this byte: only its right pixel is drawn.
    if (!*dst) *dst = colours.low[*src];
    ++dst, ++src, --count;
  }
  // From here picture bytes 2j and 2j + 1 come from source byte j.
  const uint32_t pairBytes = count & ~1u;
  uint8_t expanded[kChunk];
  for (uint32_t i = NextHole(dst, 0, pairBytes) & ~1u; i < pairBytes;
       i = NextHole(dst, i, pairBytes) & ~1u) {
    const uint32_t len = std::min(kChunk, pairBytes - i);
    const uint8_t* s = src + i / 2;
    for (uint32_t j = 0; j < len / 2; ++j) {
      expanded[2 * j] = colours.high[s[j]];
      expanded[2 * j + 1] = colours.low[s[j]];
    }
    Blend(dst + i, expanded, len);
    i += len;
  }
  // An even last column: the right edge cuts the byte, or its low nibble is a row's padding.
  if (count & 1 && !dst[pairBytes]) dst[pairBytes] = colours.high[src[pairBytes / 2]];
}

void FillUncovered(uint8_t* dst, uint32_t n, uint8_t colour) {
  for (uint32_t i = 0; i < n; ++i) dst[i] = Merged(dst[i], colour);
}
