#include "render/row_merge.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/start_values.h"
#include "render/compositor.h"

namespace {

// dst keeps its non-zero bytes and takes src where it is 0. Written as a mask rather than a
// choice, so that the compiler merges many bytes at a time instead of branching on each.
inline uint8_t Merged(uint8_t d, uint8_t s) { return static_cast<uint8_t>(d | (s & -(d == 0))); }

inline void Blend(uint8_t* __restrict dst, const uint8_t* __restrict src, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) dst[i] = Merged(dst[i], src[i]);
}

// As Blend, for at most a block, and true when no 0 is left: the holes are counted while the
// merged bytes are at hand (a count sums up in fewer vector steps than an or).
inline bool BlendHoles(uint8_t* __restrict dst, const uint8_t* __restrict src, uint32_t n) {
  uint8_t holes = 0;
  for (uint32_t i = 0; i < n; ++i) {
    dst[i] = Merged(dst[i], src[i]);
    holes += dst[i] == 0;
  }
  return !holes;
}

// Merges the target's columns, a run of unfinished blocks at a time; pixels(lo, hi) gives the
// picture bytes of columns [lo, hi). Only a block merged whole, the row's narrower last one
// included, can be seen to be finished.
template <typename Pixels>
void MergeBlocks(const RowTarget& to, Pixels pixels) {
  RowBlocks open = BlocksOf(to.from, to.count) & ~to.finished;
  while (open) {
    const auto first = static_cast<uint32_t>(std::countr_zero(open));
    const auto blocks = static_cast<uint32_t>(std::countr_one(open >> first));
    const uint32_t lo = std::max(first * kBlockPixels, to.from);
    const uint32_t hi = std::min((first + blocks) * kBlockPixels, to.from + to.count);
    const uint8_t* src = pixels(lo, hi);
    uint32_t at = lo;
    if (const uint32_t cut = at % kBlockPixels) {
      const uint32_t n = std::min(kBlockPixels - cut, hi - at);
      Blend(to.row + at, src, n);
      at += n;
    }
    const auto finish = [&] { to.finished |= RowBlocks{1} << (at / kBlockPixels); };
    for (; hi - at >= kBlockPixels; at += kBlockPixels) {
      if (BlendHoles(to.row + at, src + (at - lo), kBlockPixels)) finish();
    }
    if (at < hi) {
      if (hi < to.width) Blend(to.row + at, src + (at - lo), hi - at);
      else if (BlendHoles(to.row + at, src + (at - lo), hi - at)) finish();
    }
    open &= open + (open & -open);  // clears the run just merged
  }
}

// MergeRow4's expanded source row and its table of both pixels of a byte, for pairsBase.
uint8_t expanded[kMaxPictureWidth + 2];
uint8_t pairs[256][2];
int32_t pairsBase = -1;
const StartValues kRowMergeStart(RenderStartValues(), expanded, pairs, pairsBase);

}  // namespace

void MergeRow8(const RowTarget& to, const uint8_t* src) {
  MergeBlocks(to, [&](uint32_t lo, uint32_t) { return src + (lo - to.from); });
}

void MergeRow4(const RowTarget& to, const uint8_t* src, uint16_t first, uint16_t base) {
  // Whole source bytes are expanded, from the one holding the first column wanted; an odd first
  // column then starts one picture byte in, and an even last one leaves its neighbour, perhaps a
  // row's padding nibble, unused. One look-up gives both pixels of a byte, from a table built for
  // the last palette base used, since most cels share one.
  if (pairsBase != base) {
    auto colour = [base](int v) { return static_cast<uint8_t>(v ? v + base - 1 : 0); };
    for (int b = 0; b < 256; ++b) {
      pairs[b][0] = colour(b >> 4);
      pairs[b][1] = colour(b & 15);
    }
    pairsBase = base;
  }
  MergeBlocks(to, [&](uint32_t lo, uint32_t hi) {
    const uint32_t column = first + (lo - to.from);
    const uint8_t* bytes = src + (column / 2 - first / 2);
    const uint32_t n = (column % 2 + hi - lo + 1) / 2;
    for (uint32_t j = 0; j < n; ++j) std::memcpy(expanded + 2 * j, pairs[bytes[j]], 2);
    return expanded + column % 2;
  });
}

void FillUncovered(uint8_t* dst, uint32_t n, uint8_t colour) {
  for (uint32_t i = 0; i < n; ++i) dst[i] = Merged(dst[i], colour);
}
