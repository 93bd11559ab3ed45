#include "pc98/video/gd54xx/gd54xx_crtc.h"

namespace {

// CR07 overflow: bit 1 vertical display end bit 8, bit 6 its bit 9.
constexpr uint8_t kDisplayEndBit8 = 0x02, kDisplayEndBit9 = 0x40;
// CR1A miscellaneous control: bit 0 interlaced.
constexpr uint8_t kInterlace = 0x01;
// CR1B extended display controls: bits 0, 2, 3 start address bits 16-18; bit 4 offset bit 8.
constexpr uint8_t kStartBit16 = 0x01, kStartBit17 = 0x04, kStartBit18 = 0x08, kOffsetBit8 = 0x10;
// CR1D overlay extended control: bit 7 start address bit 19.
constexpr uint8_t kStartBit19 = 0x80;

}  // namespace

CrtcGeometry GeometryFromCrtc(const std::array<uint8_t, 64>& cr) {
  CrtcGeometry g;
  g.width = (cr[0x01] + 1) * 8;
  g.pitch = (cr[0x13] + ((cr[0x1B] & kOffsetBit8) ? 256u : 0u)) * 8;
  int displayEnd = cr[0x12] + ((cr[0x07] & kDisplayEndBit8) ? 256 : 0) + ((cr[0x07] & kDisplayEndBit9) ? 512 : 0);
  g.interlaced = cr[0x1A] & kInterlace;
  g.height = (displayEnd + 1) * (g.interlaced ? 2 : 1);
  uint32_t units = cr[0x0D] | cr[0x0C] << 8;
  if (cr[0x1B] & kStartBit16) units |= 1u << 16;
  if (cr[0x1B] & kStartBit17) units |= 1u << 17;
  if (cr[0x1B] & kStartBit18) units |= 1u << 18;
  if (cr[0x1D] & kStartBit19) units |= 1u << 19;
  g.start = units * 4;
  return g;
}
