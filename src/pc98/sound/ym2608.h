// The YM2608 (OPNA) on the PC-9801-86 board, as far as its ports are used there: the address and
// data ports, the busy flag, the SSG's I/O port A that reads the board's interrupt jumper, and the
// timer control register.
#pragma once

#include <array>
#include <cstdint>

#include "pc98/core/device_log.h"
#include "pc98/core/port_bus.h"

class Ym2608 : public IoDevice {
 public:
  // jumper: the interrupt setting as port A's bits 7-6 read it (0 INT0, 1 INT6, 2 INT41, 3 INT5).
  Ym2608(const PortBus& bus, uint8_t jumper) : bus_(bus), jumper_(jumper) {}

  uint8_t In(uint16_t offset) override;
  void Out(uint16_t offset, uint8_t value) override;
  // Claims the four ports at the base the board's jumper chose (0x188 or 0x288, ...).
  void MapPorts(PortBus& ports, uint16_t base);

  uint8_t Register(uint8_t index) const { return regs_[index]; }
  const DeviceLog& Log() const { return log_; }

  // Offsets from the board's base port: address/status, data; the second bank's pair.
  static constexpr uint16_t kAddress = 0, kData = 2, kAddress1 = 4, kData1 = 6;

 private:
  bool Busy() const { return bus_.Accesses() < busyUntil_; }

  const PortBus& bus_;
  uint8_t jumper_;
  DeviceLog log_{"opna"};
  uint8_t address_ = 0;
  std::array<uint8_t, 256> regs_{};
  uint64_t busyUntil_ = 0;
};
