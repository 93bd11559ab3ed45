// The WSS hardware's configuration: the register at 0xF40 that chooses the codec's interrupt line
// and DMA channel, the read-only 0x881E that reports the interrupt line where 0xF40 does not, and
// the identification port 0xA460.
#pragma once

#include <cstdint>

#include "pc98/core/device_log.h"
#include "pc98/core/port_bus.h"

class WssConfig : public IoDevice {
 public:
  // irqLine 3, 6, 10 or 12; dmaChannel 0, 1 or 3. With reportedAt881E the board comes up with
  // 0xF40's line bits clear and tells its line only through 0x881E.
  WssConfig(int irqLine, int dmaChannel, bool reportedAt881E);

  uint8_t In(uint16_t offset) override;
  void Out(uint16_t offset, uint8_t value) override;
  // Claims the configuration port 0xF40, the line report at 0x881E and the id at 0xA460.
  void MapPorts(PortBus& ports);

  // The line and channel the codec uses now, or -1 for none.
  int IrqLine() const;
  int DmaChannel() const;
  uint8_t Register() const { return config_; }
  const DeviceLog& Log() const { return log_; }

  // Offsets as mapped: 0xF40, 0x881E, 0xA460.
  static constexpr uint16_t kConfig = 0, kLineReport = 1, kId = 2;
  // 0xA460's high four bits on WSS hardware.
  static constexpr uint8_t kWssId = 0x70;

 private:
  DeviceLog log_{"wss"};
  uint8_t config_ = 0;
  uint8_t lineReport_ = 0;
};
