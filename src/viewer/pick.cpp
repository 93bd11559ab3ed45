#include "viewer/pick.h"

#include "ems/ems_pager.h"
#include "pc98/dos/machine_calls.h"
#include "set/set_data.h"

namespace {

constexpr uint32_t kWindowBytes = 65536;

// Byte number `byte` of cel i's pixel run. The menu bar's run is an image in conventional memory;
// every other run lies in the pixel store and is read through the EMS window, whose mapping
// result is ignored as the compositor ignores it.
uint8_t RunByte(uint16_t i, uint32_t byte) {
  const CelRecord& cel = CelTable[i];
  if (i == 0) return PeekB(FarPtr{cel.pixelOffset, cel.pixelPage} + byte);
  const uint32_t k = cel.pixelOffset + byte;
  EmsMapWindow(EmsHandle, static_cast<uint16_t>(cel.pixelPage + kEmsWindowPages * (k / kWindowBytes)),
               EmsPagesAllocated);
  return PeekB(FarPtr{static_cast<uint16_t>(k % kWindowBytes), PageFrameSegment});
}

}  // namespace

// A 4-bit row is (width + 1) / 2 bytes long, with the even column in the high nibble; any other
// depth is one byte per pixel.
uint8_t CelPixel(uint16_t i, uint16_t n, uint16_t r) {
  const CelRecord& cel = CelTable[i];
  if (cel.depth != 4) return RunByte(i, static_cast<uint32_t>(r) * cel.width + n);
  const uint8_t pair = RunByte(i, static_cast<uint32_t>(r) * ((cel.width + 1u) / 2) + n / 2u);
  return n & 1 ? pair & 0x0F : pair >> 4;
}

CelPick PickCel(int16_t px, int16_t py) {
  for (uint16_t i = 0; i < CelCount; ++i) {
    const CelRecord& cel = CelTable[i];
    // A ghosted cel lets the click through to whatever lies behind it.
    if (!(cel.setMask >> CurrentSet & 1) || cel.ghosted) continue;
    const ObjectRecord& object = ObjectTable[cel.objectIndex];
    const auto cx = static_cast<int16_t>(object.x[CurrentSet] + cel.xOffset);
    const auto cy = static_cast<int16_t>(object.y[CurrentSet] + cel.yOffset);
    // Signed, unlike the compositor's test: a cel at a negative position is never drawn, yet it
    // can be picked where its pixels would lie.
    if (px < cx || px >= cx + cel.width || py < cy || py >= cy + cel.height) continue;
    if (CelPixel(i, static_cast<uint16_t>(px - cx), static_cast<uint16_t>(py - cy)) != 0) {
      return {static_cast<int16_t>(cel.objectIndex), static_cast<int16_t>(i)};
    }
  }
  return {-1, -1};
}
