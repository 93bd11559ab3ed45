#include "base/start_values.h"
#include "render/compositor.h"

namespace {

const StartValues kRenderStart(RenderStartValues(), ComposeRectObserver);

}  // namespace

StartValueList& RenderStartValues() {
  static StartValueList list;
  return list;
}

void ResetRenderGlobals() { RenderStartValues().Restore(); }
