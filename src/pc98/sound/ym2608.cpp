#include "pc98/sound/ym2608.h"

#include <cstdio>
#include <string>

namespace {

// Status (address port read): bit 7 busy; bits 1-0 the timer B and A flags.
constexpr uint8_t kStatusBusy = 0x80;
// Register 7, the SSG mixer: bit 6 set makes I/O port A an output, bit 7 port B.
constexpr uint8_t kMixer = 0x07, kPortA = 0x0E, kPortB = 0x0F, kPortAOutput = 0x40, kPortBOutput = 0x80;
// Register 0x27, timer control: bits 1-0 load timers A/B, bits 3-2 enable their flags, bits 5-4
// reset the flags, bits 7-6 the channel 3 mode.
constexpr uint8_t kTimerControl = 0x27, kTimersLoad = 0x03;
// Port A bits 5-0 are the joystick inputs, pulled up while nothing is plugged in.
constexpr uint8_t kJoystickIdle = 0x3F;
constexpr uint8_t kIdRegister = 0xFF, kChipId = 0x01;

std::string Hex(const char* what, unsigned value) {
  char text[48];
  std::snprintf(text, sizeof text, "%s %02X", what, value);
  return text;
}

// After an address write the chip is busy for 17 master-clock cycles; after a data write for as
// many as the register needs: 576 for the rhythm key register 0x10, 83 for the other FM
// registers, 47 from 0xA0 up; SSG registers need none. A bus access takes at least 0.6 us, about
// five cycles at 8 MHz.
constexpr uint64_t kAddressBusyAccesses = 4;

uint64_t BusyAccesses(uint8_t index) {
  if (index < 0x10) return 0;
  if (index == 0x10) return 120;
  if (index < 0xA0) return 18;
  return 10;
}

}  // namespace

uint8_t Ym2608::In(uint16_t offset) {
  switch (offset) {
    case kAddress: return Busy() ? kStatusBusy : 0;
    case kData:
      if (address_ == kPortA) {
        return regs_[kMixer] & kPortAOutput ? regs_[kPortA] : static_cast<uint8_t>(jumper_ << 6 | kJoystickIdle);
      }
      if (address_ == kPortB) return regs_[kMixer] & kPortBOutput ? regs_[kPortB] : 0xFF;
      if (address_ < 0x10) return regs_[address_];
      if (address_ == kIdRegister) return kChipId;
      log_.Unexpected(Hex("read of register", address_));
      return 0;
    default:
      log_.Unexpected(Hex("read of second-bank port", offset));
      return 0xFF;
  }
}

void Ym2608::Out(uint16_t offset, uint8_t value) {
  if (Busy()) {
    // The chip ignores what it is given while it is still taking the last write.
    log_.Unexpected(offset == kAddress ? "address written while busy" : "data written while busy");
    return;
  }
  switch (offset) {
    case kAddress:
      address_ = value;
      busyUntil_ = bus_.Accesses() + kAddressBusyAccesses;
      break;
    case kData:
      if (address_ == kTimerControl && (value & kTimersLoad)) log_.Unexpected(Hex("timers started by", value));
      else if (address_ != kMixer && address_ != kTimerControl)
        log_.Unexpected(Hex("write to register", address_));
      regs_[address_] = value;
      busyUntil_ = bus_.Accesses() + BusyAccesses(address_);
      break;
    default: log_.Unexpected(Hex("write to second-bank port", offset)); break;
  }
}

void Ym2608::MapPorts(PortBus& ports, uint16_t base) {
  for (uint16_t offset : {kAddress, kData, kAddress1, kData1}) ports.Map(static_cast<uint16_t>(base + offset), this, offset);
}
