#include "base/start_values.h"
#include "viewer/layout.h"
#include "menubar/menu_bar.h"
#include "menubar/menu_bar_image.h"
#include "viewer/viewer_loop.h"

namespace {

const StartValues kViewerStart(ViewerStartValues(), ScrollOriginX, ScrollOriginY, ViewLeft, ViewTop, ViewRight, ViewBottom,
                               ScrollFlags, SetShown, MenuBarForeground, MenuBarShadow, MenuBarSavedForeground,
                               MenuButtonsInverted, MenuBarImage);

}  // namespace

StartValueList& ViewerStartValues() {
  static StartValueList list;
  return list;
}

void ResetViewerGlobals() { ViewerStartValues().Restore(); }
