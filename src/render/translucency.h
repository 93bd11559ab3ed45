// Translucent cels on a 256-colour picture: a cel of translucency t (0 opaque to 255 unseen) shows
// only some of its pixels, in an ordered pattern tied to the cel, so that what lies behind shows
// through the others in the proportion t / 256.
//
// Colours are not mixed: the picture holds palette indices, the palette group can change without
// a redraw, and the compositor lays cels front to back, so the colour behind a pixel is not known
// when the cel in front is drawn. A screen of pixels needs neither, and the eye mixes it.
#pragma once

#include <cstdint>

// Whether the cel's pixel at cel column n, row r shows at translucency t.
bool ShownThrough(uint8_t t, uint32_t n, uint32_t r);

// Makes the pixels of a piece of a cel row that do not show transparent (0): count 8-bit pixels
// from cel column n; or count bytes of 4-bit pixel pairs whose first high nibble is cel column n.
void ScreenRow8(uint8_t* pixels, uint32_t count, uint32_t n, uint32_t r, uint8_t t);
void ScreenRow4(uint8_t* pairs, uint32_t count, uint32_t n, uint32_t r, uint8_t t);
