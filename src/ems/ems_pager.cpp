#include "ems/ems_pager.h"

#include <cstring>

#include "base/start_values.h"
#include "pc98/dos/machine_calls.h"

uint16_t PageFrameSegment;
uint16_t EmsHandle;
uint16_t EmsPagesAllocated;

namespace {

constexpr uint8_t kEmsInterrupt = 0x67;
constexpr uint16_t kDriverNameOffset = 10;
constexpr char kDriverName[8] = {'E', 'M', 'M', 'X', 'X', 'X', 'X', '0'};
constexpr uint8_t kLimVersion4 = 0x40;
constexpr uint16_t kMinPhysicalPages = 3;
constexpr uint16_t kMaxHandlePages = 0xFFFF;

// Driver status values the pager tells apart.
constexpr uint8_t kStatusOk = 0x00;
constexpr uint8_t kStatusNotEnoughTotal = 0x87;
constexpr uint8_t kStatusNotEnoughFree = 0x88;
constexpr uint8_t kStatusLogicalOutOfRange = 0x8A;

// Function 5000h takes its (logical, physical) word pairs from conventional memory. The block is
// taken once, at start, so that mapping keeps working when the work buffers have used up the heap.
FarPtr MapArray;

const StartValues kEmsStart(EmsStartValues(), PageFrameSegment, EmsHandle, EmsPagesAllocated, MapArray);

Registers Call(uint16_t ax, uint16_t bx = 0, uint16_t dx = 0) {
  Registers r;
  r.ax = ax;
  r.bx = bx;
  r.dx = dx;
  Int86(kEmsInterrupt, r);
  return r;
}

}  // namespace

int EmsStart() {
  FarPtr vector = DosGetVect(kEmsInterrupt);
  char name[sizeof kDriverName];
  FarRead(FarPtr{kDriverNameOffset, vector.seg}, name, sizeof name);
  if (std::memcmp(name, kDriverName, sizeof name) != 0) return 1;

  if (Call(0x4000).Ah() != kStatusOk) return 2;
  Registers version = Call(0x4600);
  if (version.Ah() != kStatusOk || version.Al() < kLimVersion4) return 2;
  Registers frame = Call(0x4100);
  if (frame.Ah() != kStatusOk) return 2;
  PageFrameSegment = frame.bx;
  Registers mappable = Call(0x5801);
  if (mappable.Ah() != kStatusOk || mappable.cx < kMinPhysicalPages) return 2;

  MapArray = FarMalloc(kEmsWindowPages * 4);
  return 0;
}

int EmsAllocate(uint16_t pages) {
  Registers r = Call(0x4300, pages);
  if (r.Ah() == kStatusOk && r.dx < kEmsNoPages) return r.dx;
  return r.Ah() == kStatusNotEnoughFree ? kEmsNoPages : kEmsAllocateError;
}

int EmsGrow(uint16_t handle, int32_t pages) {
  if (pages < 0) return 2;
  Registers free = Call(0x4200);
  if (free.Ah() != kStatusOk) return 2;
  if (pages > free.bx) return 1;
  Registers held = Call(0x4C00, 0, handle);
  if (held.Ah() != kStatusOk) return 2;
  // The driver counts a handle's pages in one word; a request past that is simply too large.
  if (held.bx + pages > kMaxHandlePages) return 1;
  Registers r = Call(0x5100, static_cast<uint16_t>(held.bx + pages), handle);
  if (r.Ah() == kStatusOk) return 0;
  return r.Ah() == kStatusNotEnoughTotal || r.Ah() == kStatusNotEnoughFree ? 1 : 2;
}

int EmsRelease(uint16_t handle) { return Call(0x4500, 0, handle).Ah() == kStatusOk ? 0 : 1; }

int32_t EmsFreePages() {
  Registers r = Call(0x4200);
  return r.Ah() == kStatusOk ? r.bx : -1;
}

int EmsMapWindow(uint16_t handle, uint16_t first, uint16_t end) {
  uint16_t count = static_cast<uint16_t>(end - first);
  if (count > kEmsWindowPages) count = kEmsWindowPages;
  if (count == 0) return 0;
  if (MapArray.IsNull()) return 2;
  for (uint16_t i = 0; i < count; ++i) {
    PokeW(MapArray + i * 4u, static_cast<uint16_t>(first + i));
    PokeW(MapArray + (i * 4u + 2), i);
  }
  Registers r;
  r.ax = 0x5000;
  r.cx = count;
  r.dx = handle;
  r.si = MapArray.off;
  r.ds = MapArray.seg;
  Int86(kEmsInterrupt, r);
  if (r.Ah() == kStatusOk) return 0;
  return r.Ah() == kStatusLogicalOutOfRange ? 1 : 2;
}

uint8_t* EmsWindow() {
  if (PageFrameSegment == 0) return nullptr;
  return FarToHost(FarPtr{0, PageFrameSegment});
}

StartValueList& EmsStartValues() {
  static StartValueList list;
  return list;
}

void ResetEmsGlobals() { EmsStartValues().Restore(); }
