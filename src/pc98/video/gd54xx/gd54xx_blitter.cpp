#include "pc98/video/gd54xx/gd54xx_blitter.h"

#include <cstdio>

namespace {

// GR31 block transfer start/status: bit 0 busy, bit 1 start, bit 2 reset.
constexpr uint8_t kBusy = 0x01, kStart = 0x02, kReset = 0x04;
// GR30 block transfer mode: bit 0 backwards (addresses are the last bytes; rows run upwards).
constexpr uint8_t kBackwards = 0x01;
// GR32 raster operation: copy the source.
constexpr uint8_t kRopCopy = 0x0D;

// A register pair of `bits` bits, low byte first.
uint32_t Field(const std::array<uint8_t, 64>& gr, int low, int bits) {
  return (gr[low] | gr[low + 1] << 8) & ((1u << bits) - 1);
}
uint32_t Address(const std::array<uint8_t, 64>& gr, int low) {
  return gr[low] | gr[low + 1] << 8 | (gr[low + 2] & 0x3F) << 16;
}

}  // namespace

// GR20/21 width in bytes less one (13 bits), GR22/23 height in lines less one (11 bits), GR24/25
// destination pitch and GR26/27 source pitch (13 bits), GR28-2A destination and GR2C-2E source
// address (22 bits). The engine moves one byte at a time in the direction GR30 gives, so an
// overlapping copy in the wrong direction smears just as the chip's does. Bytes outside the
// memory read 0xFF and are not written.
//
// While the reset bit is set the engine stays stopped. Whether the write that clears it may also
// start a transfer is not documented, so here it only takes the engine out of reset: a program
// that relies on more fails here as it may on a chip.
void Gd54xxBlitter::Control(uint8_t value, const std::array<uint8_t, 64>& gr, Gd54xxVram& vram, DeviceLog& log) {
  if (value & kReset) {
    busyReads_ = 0;
    inReset_ = true;
    return;
  }
  if (inReset_) {
    inReset_ = false;
    if (value & kStart) log.Unexpected("block transfer started by the write that leaves reset");
    return;
  }
  if (!(value & kStart)) return;
  busyReads_ = kBusyReads;
  if (gr[0x32] != kRopCopy) {
    char what[48];
    std::snprintf(what, sizeof what, "block transfer with raster operation %02X", gr[0x32]);
    log.Unexpected(what);
    return;
  }
  int64_t width = Field(gr, 0x20, 13) + 1, height = Field(gr, 0x22, 11) + 1;
  int64_t dstPitch = Field(gr, 0x24, 13), srcPitch = Field(gr, 0x26, 13);
  int64_t dst = Address(gr, 0x28), src = Address(gr, 0x2C);
  int64_t step = (gr[0x30] & kBackwards) ? -1 : 1;
  int64_t size = vram.Size();
  for (int64_t row = 0; row < height; ++row) {
    int64_t s = src + step * row * srcPitch, d = dst + step * row * dstPitch;
    for (int64_t i = 0; i < width; ++i, s += step, d += step) {
      uint8_t byte = s >= 0 && s < size ? vram.Read(static_cast<uint32_t>(s)) : 0xFF;
      if (d >= 0 && d < size) vram.Write(static_cast<uint32_t>(d), byte);
    }
  }
}

uint8_t Gd54xxBlitter::Status(uint8_t gr31) {
  uint8_t stored = gr31 & ~(kBusy | kStart);
  if (busyReads_ == 0) return stored;
  --busyReads_;
  return stored | kBusy | kStart;
}
