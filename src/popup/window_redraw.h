// Drawing a screen rectangle again from the set, for the places where popups cannot put back
// pixels they kept.
#pragma once

#include <cstdint>

// The rectangle as the layout shows it: the border colour, the set composed where the playfield
// is visible, and the menu bar.
void RedrawFromSet(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
