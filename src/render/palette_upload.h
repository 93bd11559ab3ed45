// Loading one palette group of the set into the board's colour table.
#pragma once

#include <cstdint>

// Colours 0 to ColorCount - 1 of group g go to the DAC, lowest first; the entries above keep what
// they held (255 stays the cursor's white). Then the popup colours are chosen again.
void UploadPalette(uint16_t g);
