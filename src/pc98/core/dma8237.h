// The PC-98's system DMA controller, an 8237 on the odd ports 0x01-0x1F, with the bank registers
// that give each channel's address bits 16-19.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "pc98/core/device_log.h"
#include "pc98/core/memory.h"
#include "pc98/core/port_bus.h"

class Dma8237 : public IoDevice {
 public:
  explicit Dma8237(Memory& memory) : memory_(memory) {}

  uint8_t In(uint16_t offset) override;
  void Out(uint16_t offset, uint8_t value) override;
  // Claims the controller's registers at the odd ports 0x01-0x1F and the bank registers at
  // 0x21-0x27.
  void MapPorts(PortBus& ports);

  // A device on a channel: its request line, as the status register shows it.
  void ConnectRequest(int channel, std::function<bool()> request) { requests_[channel] = std::move(request); }
  // The device takes one byte of a memory-to-device transfer; false when the channel gives none
  // (masked, finished, or programmed another way).
  bool ReadByte(int channel, uint8_t& byte);

  bool Masked(int channel) const { return mask_ >> channel & 1; }
  uint16_t CurrentCount(int channel) const { return channels_[channel].count; }
  uint32_t CurrentAddress(int channel) const;
  const DeviceLog& Log() const { return log_; }

  // Ports as mapped: the 8237's registers at 0x01 + 2 * offset for offsets 0-15, then the bank
  // registers 0x21, 0x23, 0x25, 0x27 (channels 1, 2, 3, 0) as offsets 16-19.
  static constexpr uint16_t kBankOffset = 16;
  static constexpr uint16_t kBankPorts[4] = {0x27, 0x21, 0x23, 0x25};

 private:
  struct Channel {
    uint16_t baseAddress = 0, address = 0, baseCount = 0, count = 0;
    uint8_t mode = 0, bank = 0;
  };
  void WriteWord(uint16_t& base, uint16_t& current, uint8_t value);
  uint8_t ReadWord(uint16_t current);

  Memory& memory_;
  DeviceLog log_{"dma"};
  std::array<Channel, 4> channels_{};
  std::array<std::function<bool()>, 4> requests_{};
  bool flipFlop_ = false;
  uint8_t mask_ = 0x0F;
  uint8_t terminalCount_ = 0;
  uint8_t command_ = 0;
};
