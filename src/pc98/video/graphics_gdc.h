// The PC-98's graphics display controller as the program meets it: the status port 0xA0 with its
// vertical-sync bit, and the graphics BIOS functions of int 18h that turn the display on and off.
#pragma once

#include <cstdint>

#include "pc98/core/clock.h"
#include "pc98/core/device_log.h"
#include "pc98/core/interrupts.h"
#include "pc98/core/memory.h"
#include "pc98/core/port_bus.h"
#include "pc98/core/retrace_timer.h"

class GraphicsGdc : public IoDevice {
 public:
  static constexpr uint16_t kStatusPort = 0xA0;
  static constexpr uint8_t kVsync = 0x20;

  GraphicsGdc(const Clock& clock, Memory& memory);

  // Status: bit 2 FIFO empty, bit 5 vertical sync.
  uint8_t In(uint16_t offset) override;
  void Out(uint16_t offset, uint8_t value) override;
  // Claims the status port.
  void MapPorts(PortBus& ports);

  // int 18h AH = 40h (on) and 41h (off); the BIOS keeps the state in bit 7 of 0000:054C.
  void DisplayOn(Registers&);
  void DisplayOff(Registers&);

 private:
  RetraceTimer vsync_;
  Memory& memory_;
  DeviceLog log_{"gdc"};
};
