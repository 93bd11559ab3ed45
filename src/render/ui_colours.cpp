#include "render/ui_colours.h"

#include <cstdlib>

#include "set/set_data.h"

uint16_t TextColour;
uint16_t BackColour;

uint16_t NearestColour(uint8_t r, uint8_t g, uint8_t b) {
  // Only the low byte of a set view's entry names its group.
  const uint8_t group = static_cast<uint8_t>(SetPaletteGroups[CurrentSet]);
  if (group >= kPaletteGroups) return 0;
  // With no colours loaded there is nothing to choose from; 0 is the colour every set begins with.
  uint16_t best = 0;
  int32_t bestDistance = INT32_MAX;
  for (uint16_t i = 0; i < ColorCount; ++i) {
    const uint8_t* c = ColorTable[group][i];
    const int32_t dr = std::abs(r - c[0]), dg = std::abs(g - c[1]), db = std::abs(b - c[2]);
    // The spread between the components counts too, so a grey beats a colour that is as near in
    // sum but off in hue.
    const int32_t d = dr + dg + db + (std::abs(dr - dg) + std::abs(dg - db) + std::abs(db - dr)) / 3;
    if (d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

void ChooseUiColours() {
  TextColour = NearestColour(255, 255, 255);
  BackColour = NearestColour(0, 0, 0);
}
