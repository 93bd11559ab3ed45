// The viewer's two cursor images: the pointing hand, and the grabbing hand shown while an object
// is dragged.
#pragma once

#include <cstdint>

#include "display/screen.h"

struct CursorImage {
  uint8_t andMask[kCursorPixels];
  uint8_t xorMask[kCursorPixels];
};

extern const CursorImage PointingHand;
extern const CursorImage GrabbingHand;
