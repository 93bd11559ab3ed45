#include "fkiss/set_switches.h"

#include "fkiss/fkiss.h"
#include "menubar/menu_bar.h"
#include "render/compositor.h"
#include "render/palette_upload.h"
#include "set/set_data.h"

void SwitchSet(int16_t s) {
  if (s < 0 || s >= static_cast<int16_t>(kMaxSetViews) || !(UsedSetMask >> s & 1)) return;
  MenuButtonToggle(0, CurrentSet);
  MenuButtonToggle(1, SetPaletteGroups[CurrentSet]);
  MenuButtonToggle(0, static_cast<uint16_t>(s));
  MenuButtonToggle(1, SetPaletteGroups[s]);
  CurrentSet = static_cast<uint8_t>(s);
  UploadPalette(SetPaletteGroups[s]);
  ComposeVisiblePlayfield();
  ComposeMenuBar();
  FkissRaise(kEventSet, static_cast<uint16_t>(s));
}

void SwitchPaletteGroup(int16_t g) {
  // A negative group, which a script can ask for, names no button and no colours either.
  if (g < 0 || g >= static_cast<int16_t>(PaletteGroupCount)) return;
  MenuButtonToggle(1, SetPaletteGroups[CurrentSet]);
  MenuButtonToggle(1, static_cast<uint16_t>(g));
  SetPaletteGroups[CurrentSet] = static_cast<uint16_t>(g);
  UploadPalette(static_cast<uint16_t>(g));
  // The new colours reach the rest of the screen through the board's colour table.
  ComposeMenuBar();
  FkissRaise(kEventCol, static_cast<uint16_t>(g));
}
