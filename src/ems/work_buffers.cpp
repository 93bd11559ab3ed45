#include "ems/work_buffers.h"

#include "base/start_values.h"
#include "ems/ems_pager.h"
#include "pc98/dos/dos_file.h"
#include "pc98/dos/machine_calls.h"

FarPtr WorkBufferTable[kMaxWorkBuffers];
uint16_t WorkBufferCount;

namespace {

const StartValues kWorkBuffersStart(EmsStartValues(), WorkBufferTable, WorkBufferCount);

}  // namespace

int WorkBuffersAcquire() {
  while (WorkBufferCount < kMaxWorkBuffers) {
    FarPtr block = FarMalloc(kWorkBufferSize);
    if (block.IsNull()) break;
    WorkBufferTable[WorkBufferCount++] = block;
  }
  if (WorkBufferCount > 0) return 0;
  DosPrintf(DosStderr(), "Failed in allocating a buffer\a\n");
  return 1;
}

void WorkBuffersReleaseAll() {
  while (WorkBufferCount > 0) FarFree(WorkBufferTable[--WorkBufferCount]);
}

void WorkBuffersRelease(uint16_t n) {
  if (WorkBufferCount == 0) return;
  if (n > WorkBufferCount - 1) n = static_cast<uint16_t>(WorkBufferCount - 1);
  for (; n > 0; --n) FarFree(WorkBufferTable[--WorkBufferCount]);
}

uint8_t* WorkBuffer(uint16_t i) { return FarToHost(WorkBufferTable[i]); }
