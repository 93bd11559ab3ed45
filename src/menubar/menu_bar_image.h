// The menu bar's picture: a 4-bit image of the set row and the palette row, with their labels,
// digit buttons and icons, kept in conventional memory where the compositor reads cel 0.
#pragma once

#include <cstdint>

#include "pc98/core/memory.h"

constexpr uint16_t kMenuBarWidth = 210;
constexpr uint16_t kMenuBarHeight = 40;
constexpr uint16_t kMenuBarRowBytes = kMenuBarWidth / 2;
constexpr uint32_t kMenuBarPixelBytes = static_cast<uint32_t>(kMenuBarRowBytes) * kMenuBarHeight;

// The two rows of the bar, 0 (set views) and 1 (palette groups), each 18 image rows high.
constexpr uint16_t kMenuRowHeight = 18;
constexpr uint16_t kMenuRowTop[2] = {0, 22};

// Left edge of digit button d, in both rows; a button is 10 pixels wide.
constexpr uint8_t MenuButtonX[10] = {26, 38, 50, 62, 76, 90, 102, 116, 128, 142};
constexpr uint16_t kMenuButtonWidth = 10;

// The three icon areas of a row: image x strictly between kMenuIconEdge[i] and
// kMenuIconEdge[i] + kMenuIconSpan.
constexpr uint16_t kMenuIconEdge[3] = {156, 176, 196};
constexpr uint16_t kMenuIconSpan = 12;

// The picture's strokes and their shadows, one pixel below and to the right, as it is drawn.
constexpr uint8_t kMenuInk = 15, kMenuInkShadow = 1;

// The image's far address: width and height as 16-bit words, then 40 rows of 105 bytes, the left
// pixel of each pair in the high nibble. Null until MenuBarImageCreate.
extern FarPtr MenuBarImage;

// The first time, takes the image's block and draws the picture into it; afterwards the image is
// only edited in place. 0 = there is an image; 1 = no memory for it.
int MenuBarImageCreate();

// The far address of the pixels, as cel 0 holds it.
FarPtr MenuBarPixelsAddress();

// Host views of the image: one row's bytes, and single pixels.
uint8_t* MenuBarRow(uint16_t y);
uint8_t MenuBarPixel(uint16_t x, uint16_t y);
void SetMenuBarPixel(uint16_t x, uint16_t y, uint8_t value);
