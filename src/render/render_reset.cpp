#include "machine/start_values.h"
#include "render/compositor.h"
#include "render/work_buffers.h"

namespace {

// The compositor's and the row merge's own arrays are scratch, filled before every use.
const StartValues kRenderStart(RenderStartValues(), WorkBufferTable, WorkBufferCount, ComposeRectObserver);

}  // namespace

StartValueList& RenderStartValues() {
  static StartValueList list;
  return list;
}

void ResetRenderGlobals() { RenderStartValues().Restore(); }
