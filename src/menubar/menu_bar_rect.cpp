// The menu bar's rectangle, the one area every change to the bar redraws.
#include "render/compositor.h"
#include "set/set_data.h"
#include "menubar/menu_bar.h"

void ComposeMenuBar() {
  // The bar stands at the same place in every set view, so view 0 speaks for all of them.
  const ObjectRecord& bar = ObjectTable[0];
  const CelRecord& cel = CelTable[0];
  ComposeRect(bar.x[0], bar.y[0], static_cast<int16_t>(cel.width), static_cast<int16_t>(cel.height));
}
