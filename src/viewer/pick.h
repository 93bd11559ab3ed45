// Picking: which cel, and so which object, shows an opaque pixel at a canvas point.
#pragma once

#include <cstdint>

// An object index and a cel index; both -1 when nothing was hit.
struct CelPick {
  int16_t object;
  int16_t cel;
};

// The pixel value at column n, row r of cel i; 0 is transparent.
uint8_t CelPixel(uint16_t i, uint16_t n, uint16_t r);

// The first cel of the current set view, in table order, not ghosted, whose pixel at the canvas
// point is not transparent: the compositor puts earlier cels in front, so this is the cel the user
// sees there, or sees through.
CelPick PickCel(int16_t px, int16_t py);
