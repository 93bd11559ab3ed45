#include "render/translucency.h"

namespace {

// The 8 x 8 ordered-dither matrix: each threshold 0-63 once, neighbours far apart, so that every
// level is an even screen rather than stripes or clumps.
constexpr uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};

}  // namespace

// A threshold stands for the middle of its quarter of 256: at 0 every pixel shows, at 255 none.
bool ShownThrough(uint8_t t, uint32_t n, uint32_t r) { return kBayer[r & 7][n & 7] * 4 + 2 < 256 - t; }

void ScreenRow8(uint8_t* pixels, uint32_t count, uint32_t n, uint32_t r, uint8_t t) {
  for (uint32_t i = 0; i < count; ++i)
    if (!ShownThrough(t, n + i, r)) pixels[i] = 0;
}

void ScreenRow4(uint8_t* pairs, uint32_t count, uint32_t n, uint32_t r, uint8_t t) {
  for (uint32_t i = 0; i < count; ++i) {
    if (!ShownThrough(t, n + 2 * i, r)) pairs[i] &= 0x0F;
    if (!ShownThrough(t, n + 2 * i + 1, r)) pairs[i] &= 0xF0;
  }
}
