#include "render/row_merge.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// dst keeps its non-zero bytes and takes src where it is 0. Written as a mask rather than a
// choice, so that the compiler merges many bytes at a time instead of branching on each.
inline uint8_t Merged(uint8_t d, uint8_t s) { return static_cast<uint8_t>(d | (s & -(d == 0))); }

inline void Blend(uint8_t* __restrict dst, const uint8_t* __restrict src, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) dst[i] = Merged(dst[i], src[i]);
}

inline bool BlendHoles(uint8_t* __restrict dst, const uint8_t* __restrict src, uint32_t n) {
  uint8_t holes = 0;
  for (uint32_t i = 0; i < n; ++i) {
    dst[i] = Merged(dst[i], src[i]);
    holes += dst[i] == 0;
  }
  return !holes;
}

// A whole block: of fixed length, so that it runs as a few vector steps, and its holes are found
// while the merged bytes are at hand. True when none is left.
inline bool BlendBlock(uint8_t* __restrict dst, const uint8_t* __restrict src) {
  uint8_t holes = 0;
  for (uint32_t i = 0; i < kBlockPixels; ++i) {
    dst[i] = Merged(dst[i], src[i]);
    holes += dst[i] == 0;
  }
  return !holes;
}

// Merges the target's columns, a run of unfinished blocks at a time; pixels(lo, hi) gives the
// picture bytes of columns [lo, hi). Only a block merged whole can be seen to be finished.
template <typename Pixels>
void MergeBlocks(const RowTarget& to, Pixels pixels) {
  RowBlocks open = BlocksOf(to.from, to.count) & ~to.finished;
  while (open) {
    const auto first = static_cast<uint32_t>(std::countr_zero(open));
    const auto blocks = static_cast<uint32_t>(std::countr_one(open >> first));
    const uint32_t lo = std::max(first * kBlockPixels, to.from);
    const uint32_t hi = std::min((first + blocks) * kBlockPixels, to.from + to.count);
    const uint8_t* src = pixels(lo, hi) - lo;
    uint32_t at = lo;
    if (const uint32_t cut = at % kBlockPixels) {
      const uint32_t n = std::min(kBlockPixels - cut, hi - at);
      Blend(to.row + at, src + at, n);
      at += n;
    }
    for (; hi - at >= kBlockPixels; at += kBlockPixels) {
      if (BlendHoles(to.row + at, src + at, kBlockPixels)) to.finished |= RowBlocks{1} << (at / kBlockPixels);
    }
    // The row's last block is narrower than the others, and may be merged whole.
    if (at < hi && BlendHoles(to.row + at, src + at, hi - at) && hi == to.width)
      to.finished |= RowBlocks{1} << (at / kBlockPixels);
    open &= open + (open & -open);  // clears the run just merged
  }
}

}  // namespace

void MergeRow8(const RowTarget& to, const uint8_t* src) {
  MergeBlocks(to, [&](uint32_t lo, uint32_t) { return src + (lo - to.from); });
}

void MergeRow4(const RowTarget& to, const uint8_t* src, uint16_t first, uint16_t base) {
  // Whole source bytes are expanded, from the one holding the first column wanted; an odd first
  // column then starts one picture byte in, and an even last one leaves its neighbour, perhaps a
  // row's padding nibble, unused. Computed rather than looked up, so that it runs as vector code.
  static uint8_t expanded[kMaxPictureWidth + 2];
  const auto offset = static_cast<uint8_t>(base - 1);
  auto colour = [offset](uint8_t v) { return static_cast<uint8_t>((v + offset) & -(v != 0)); };
  MergeBlocks(to, [&](uint32_t lo, uint32_t hi) {
    const uint32_t column = first + (lo - to.from);
    const uint8_t* bytes = src + (column / 2 - first / 2);
    for (uint32_t j = 0; j < (column % 2 + hi - lo + 1) / 2; ++j) {
      expanded[2 * j] = colour(bytes[j] >> 4);
      expanded[2 * j + 1] = colour(bytes[j] & 15);
    }
    return expanded + column % 2;
  });
}

void FillUncovered(uint8_t* dst, uint32_t n, uint8_t colour) {
  for (uint32_t i = 0; i < n; ++i) dst[i] = Merged(dst[i], colour);
}
