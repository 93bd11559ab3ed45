#include "render/palette_upload.h"

#include "display/screen.h"
#include "render/ui_colours.h"
#include "set/set_data.h"

void UploadPalette(uint16_t g) {
  // A group the set cannot have is a request that makes no sense; it changes nothing.
  if (g >= kPaletteGroups) return;
  for (uint16_t i = 0; i < ColorCount; ++i) SetDacEntry(ColorTable[g][i], static_cast<uint8_t>(i));
  ChooseUiColours();
}
