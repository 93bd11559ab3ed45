#include "pc98/video/gd54xx/gd54xx_registers.h"

#include <cstdio>

namespace {

// The value the miscellaneous output holds when the board comes up: RAM enabled (bit 1), the
// fourth pixel clock (bits 2-3), the colour I/O addresses (bit 0). The identification check of
// the board search expects to read it.
constexpr uint8_t kMiscAtPowerOn = 0xEF;

// Attribute index: bit 5 (palette address source) lets the picture through.
constexpr uint8_t kPaletteSource = 0x20;
// SR01 clocking mode: bit 5 blanks the screen.
constexpr uint8_t kScreenOff = 0x20;
// CR24 attribute controller toggle readback: bit 7 set while the next write is a value.
constexpr uint8_t kToggleData = 0x80;
// SR07 extended sequencer mode: bit 0 the extended (packed-pixel) modes, bits 1-3 the pixel
// depth, 0 for 8 bits. Anything else is not the 256-colour picture the board's monitor shows.
constexpr uint8_t kSr07ModeBits = 0x0F, kSr07Colours256 = 0x01;
// SR0F DRAM control: bits 3-4 the data bus width, which sets how much memory the chip addresses
// (16 bits 512 KB, 32 bits 1 MB, 64 bits 2 MB); bit 7 DRAM bank switching doubles it.
constexpr uint8_t kBus32 = 0x10, kBus64 = 0x18, kBankSwitch = 0x80;
// At power-on the chip addresses 1 MB until the program sets the memory bus.
constexpr uint8_t kSr0fAtPowerOn = kBus32;
// CR11 bit 7 protects CR00-CR07 against writes, but for CR07 bit 4 (line compare bit 8). The chip
// comes up protected.
constexpr uint8_t kProtect = 0x80, kLineCompareBit8 = 0x10;
// Input status 1: bit 0 display inactive, bit 3 vertical retrace.
constexpr uint8_t kRetraceStatus = 0x09;

// The board's own monitor timing, about 60 Hz with a short retrace.
constexpr uint32_t kFrameMicros = 16667, kRetraceMicros = 500;

}  // namespace

uint8_t Gd54xxChipId(uint16_t chip) {
  // The CL-GD5429 and CL-GD5436 are not fitted to the PC-98 boards, but a profile may name them
  // to see how the program treats an identification below or above the CL-GD5434's.
  switch (chip) {
    case 0x5426: return 0x90;
    case 0x5428: return 0x98;
    case 0x5429: return 0x9C;
    case 0x5430: return 0xA0;
    case 0x5434: return 0xA8;
    case 0x5436: return 0xAC;
    default: return 0xFC;
  }
}

Gd54xx::Gd54xx(uint16_t chip, uint8_t vramMegabytes, const Clock& clock)
    : chipId_(Gd54xxChipId(chip)),
      misc_(kMiscAtPowerOn),
      retrace_(clock, kFrameMicros, kRetraceMicros),
      vram_(vramMegabytes) {
  WriteSR(0x0F, kSr0fAtPowerOn);
  cr_[0x11] = kProtect;
}

uint32_t Gd54xx::MaxMemory() const { return chipId_ >= Gd54xxChipId(0x5434) && chipId_ != 0xFC ? 4u << 20 : 2u << 20; }

uint8_t Gd54xx::CR(uint8_t i) const {
  i &= 0x3F;
  if (i == 0x24) return attributeData_ ? kToggleData : 0x00;
  if (i == 0x27) return chipId_;
  return cr_[i];
}

bool Gd54xx::PictureOn() const {
  return (sr_[0x07] & kSr07ModeBits) == kSr07Colours256 && (arIndex_ & kPaletteSource) && !(sr_[0x01] & kScreenOff);
}

void Gd54xx::Unexpected(const char* what, uint16_t offset, int value) {
  char text[80];
  if (value < 0) std::snprintf(text, sizeof text, "%s at port 3%02X", what, 0xC0 + offset);
  else std::snprintf(text, sizeof text, "%s at port 3%02X: %02X", what, 0xC0 + offset, value);
  log_.Unexpected(text);
}

uint8_t Gd54xx::In(uint16_t offset) {
  if (!awake_) return 0xFF;
  switch (offset) {
    case kAttribute: return arIndex_;
    case kAttributeRead: return ar_[arIndex_ & 0x1F];
    // Input status 0: no retrace interrupt pending, which ends the program's wait on this port.
    case kMiscWrite: return 0x00;
    case kSeqIndex: return srIndex_;
    case kSeqData: return sr_[srIndex_];
    case kPixelMask: return dac_.ReadPixelMask();
    case kDacData: return dac_.ReadData();
    case kFeatureRead: return feature_;
    case kMiscRead: return misc_;
    case kGcIndex: return grIndex_;
    case kGcData: return grIndex_ == 0x31 ? blitter_.Status(gr_[0x31]) : gr_[grIndex_];
    case kCrtcIndex: return crIndex_;
    case kCrtcData: return CR(crIndex_);
    case kInputStatus1:
      attributeData_ = false;
      return retrace_.InRetrace() ? kRetraceStatus : 0x00;
    default:
      Unexpected("read", offset);
      return 0xFF;
  }
}

void Gd54xx::Out(uint16_t offset, uint8_t value) {
  if (!awake_) return Unexpected("write to the sleeping chip", offset, value);
  switch (offset) {
    case kAttribute: return WriteAttribute(value);
    case kMiscWrite: misc_ = value; return;
    case kSeqIndex: srIndex_ = value & 0x1F; return;
    case kSeqData: return WriteSR(srIndex_, value);
    case kPixelMask: return dac_.WritePixelMask(value);
    case kDacReadIndex: return dac_.ReadIndex(value);
    case kDacWriteIndex: return dac_.WriteIndex(value);
    case kDacData: return dac_.WriteData(value);
    case kGcIndex: grIndex_ = value & 0x3F; return;
    case kGcData: return WriteGR(grIndex_, value);
    case kCrtcIndex: crIndex_ = value & 0x3F; return;
    case kCrtcData: return WriteCR(crIndex_, value);
    case kInputStatus1: feature_ = value; return;
    default: return Unexpected("write", offset, value);
  }
}

void Gd54xx::WriteSR(uint8_t i, uint8_t value) {
  sr_[i] = value;
  if (i != 0x0F) return;
  uint32_t bytes = 512u << 10;
  if (value & kBus32) bytes *= 2;
  if ((value & kBus64) == kBus64) bytes *= 2;
  if (value & kBankSwitch) bytes *= 2;
  vram_.SetAddressed(bytes);
}

void Gd54xx::WriteCR(uint8_t i, uint8_t value) {
  if (i <= 0x07 && (cr_[0x11] & kProtect)) {
    Unexpected("write to protected CR00-CR07", kCrtcData, value);
    if (i == 0x07) cr_[i] = static_cast<uint8_t>((cr_[i] & ~kLineCompareBit8) | (value & kLineCompareBit8));
    return;
  }
  // CR24 and CR27 are read-only: the attribute toggle and the chip identification.
  if (i == 0x24 || i == 0x27) {
    char what[40];
    std::snprintf(what, sizeof what, "write to read-only CR%02X", i);
    return Unexpected(what, kCrtcData, value);
  }
  cr_[i] = value;
}

void Gd54xx::WriteGR(uint8_t i, uint8_t value) {
  gr_[i] = value;
  if (i == 0x31) blitter_.Control(value, gr_, vram_, log_);
}

// One port for index and value: a flip-flop says which the next write is, and a read of input
// status 1 sets it back to the index.
void Gd54xx::WriteAttribute(uint8_t value) {
  if (attributeData_) ar_[arIndex_ & 0x1F] = value;
  else arIndex_ = value & 0x3F;
  attributeData_ = !attributeData_;
}
