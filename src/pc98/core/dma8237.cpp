#include "pc98/core/dma8237.h"

#include <cstdio>
#include <string>

namespace {

// Register offsets (port 0x01 + 2 * offset): per channel n the address at 2n and the count at
// 2n + 1; then status (read) / command (write), request, single mask, mode, clear flip-flop,
// temporary (read) / master clear (write), clear masks, all masks.
constexpr uint16_t kStatus = 8, kSingleMask = 10, kMode = 11, kClearFlipFlop = 12, kMasterClear = 13,
                   kClearMasks = 14, kAllMasks = 15;
// Single mask: bits 1-0 the channel, bit 2 set (1) or clear (0) its mask.
constexpr uint8_t kMaskSet = 0x04;
// Mode: bits 1-0 channel; bits 3-2 transfer 00 verify, 01 write to memory, 10 read from memory;
// bit 4 auto-initialise; bit 5 address decrement; bits 7-6 demand, single, block, cascade.
constexpr uint8_t kTransferBits = 0x0C, kReadFromMemory = 0x08, kAutoInit = 0x10, kDecrement = 0x20,
                  kModeBits = 0xC0, kCascade = 0xC0;
// Command: bit 2 disables the controller.
constexpr uint8_t kControllerOff = 0x04;

std::string Text(const char* what, unsigned value) {
  char text[64];
  std::snprintf(text, sizeof text, "%s %02X", what, value);
  return text;
}

}  // namespace

uint32_t Dma8237::CurrentAddress(int channel) const {
  const Channel& c = channels_[channel];
  return uint32_t{c.bank & 0x0Fu} << 16 | c.address;
}

void Dma8237::WriteWord(uint16_t& base, uint16_t& current, uint8_t value) {
  base = flipFlop_ ? static_cast<uint16_t>((base & 0x00FF) | value << 8) : static_cast<uint16_t>((base & 0xFF00) | value);
  current = base;
  flipFlop_ = !flipFlop_;
}

uint8_t Dma8237::ReadWord(uint16_t current) {
  uint8_t byte = static_cast<uint8_t>(flipFlop_ ? current >> 8 : current);
  flipFlop_ = !flipFlop_;
  return byte;
}

uint8_t Dma8237::In(uint16_t offset) {
  if (offset < kStatus) {
    Channel& c = channels_[offset / 2];
    return ReadWord(offset % 2 ? c.count : c.address);
  }
  if (offset >= kBankOffset) return 0xFF;  // the bank registers are write-only
  if (offset == kStatus) {
    // Bits 3-0: channels that reached terminal count since the last read; bits 7-4: requests.
    uint8_t status = terminalCount_;
    for (int n = 0; n < 4; ++n)
      if (requests_[n] && requests_[n]()) status |= static_cast<uint8_t>(0x10 << n);
    terminalCount_ = 0;
    return status;
  }
  log_.Unexpected(Text("read of register", offset));
  return 0xFF;
}

void Dma8237::Out(uint16_t offset, uint8_t value) {
  if (offset < kStatus) {
    Channel& c = channels_[offset / 2];
    if (offset % 2) WriteWord(c.baseCount, c.count, value);
    else WriteWord(c.baseAddress, c.address, value);
    return;
  }
  if (offset >= kBankOffset) {
    // Bank registers in port order 0x21, 0x23, 0x25, 0x27 serve channels 1, 2, 3, 0.
    channels_[(offset - kBankOffset + 1) % 4].bank = value;
    return;
  }
  switch (offset) {
    case kStatus:
      command_ = value;
      if (value) log_.Unexpected(Text("command", value));
      break;
    case kSingleMask:
      if (value & kMaskSet) mask_ |= static_cast<uint8_t>(1u << (value & 3));
      else mask_ &= static_cast<uint8_t>(~(1u << (value & 3)));
      break;
    case kMode:
      channels_[value & 3].mode = value;
      break;
    case kClearFlipFlop: flipFlop_ = false; break;
    case kMasterClear:
      flipFlop_ = false;
      mask_ = 0x0F;
      terminalCount_ = 0;
      command_ = 0;
      break;
    case kClearMasks: mask_ = 0; break;
    case kAllMasks: mask_ = value & 0x0F; break;
    default: log_.Unexpected(Text("write to register", offset)); break;
  }
}

bool Dma8237::ReadByte(int channel, uint8_t& byte) {
  Channel& c = channels_[channel];
  if (Masked(channel) || (command_ & kControllerOff)) return false;
  if ((c.mode & kModeBits) == kCascade || (c.mode & kTransferBits) != kReadFromMemory) {
    log_.Unexpected(Text("device read on a channel in mode", c.mode));
    return false;
  }
  byte = memory_.Read8(CurrentAddress(channel));
  // The address wraps inside its 64 KB bank: the bank register does not count.
  c.address = static_cast<uint16_t>(c.mode & kDecrement ? c.address - 1 : c.address + 1);
  if (c.count-- == 0) {
    terminalCount_ |= static_cast<uint8_t>(1u << channel);
    if (c.mode & kAutoInit) {
      c.address = c.baseAddress;
      c.count = c.baseCount;
    } else {
      mask_ |= static_cast<uint8_t>(1u << channel);
    }
  }
  return true;
}

void Dma8237::MapPorts(PortBus& ports) {
  for (uint16_t k = 0; k < 16; ++k) ports.Map(static_cast<uint16_t>(0x01 + 2 * k), this, k);
  for (uint16_t k = 0; k < 4; ++k) ports.Map(static_cast<uint16_t>(0x21 + 2 * k), this, kBankOffset + k);
}
