#include "machine/start_values.h"
#include "render/work_buffers.h"

namespace {

// The compositor's and the row merge's own arrays are scratch, filled before every use.
const StartValues kRenderStart(WorkBufferTable, WorkBufferCount);

}  // namespace

void ResetRenderGlobals() { kRenderStart.Restore(); }
