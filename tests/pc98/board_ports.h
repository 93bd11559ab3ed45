// Drives the accelerator board's chip through its ports, as the program does, for device tests.
#pragma once

#include <cstdint>

#include "pc98/port_bus.h"

// Chip port 3C0 + k lies at base + k x stride: 0x40E0 + offset with stride 0x100 on the boards
// with an I/O offset, 0x0F40 with stride 1 on the WAB-EP.
struct ChipPorts {
  uint16_t base = 0x40E0;
  uint16_t stride = 0x100;

  uint16_t Port(uint16_t vga) const { return static_cast<uint16_t>(base + (vga - 0x3C0) * stride); }
  void Out(uint16_t vga, uint8_t value) const { Out8(Port(vga), value); }
  uint8_t In(uint16_t vga) const { return In8(Port(vga)); }

  void SR(uint8_t i, uint8_t v) const { Out(0x3C4, i), Out(0x3C5, v); }
  void CR(uint8_t i, uint8_t v) const { Out(0x3D4, i), Out(0x3D5, v); }
  void GR(uint8_t i, uint8_t v) const { Out(0x3CE, i), Out(0x3CF, v); }
  uint8_t ReadSR(uint8_t i) const { return Out(0x3C4, i), In(0x3C5); }
  uint8_t ReadCR(uint8_t i) const { return Out(0x3D4, i), In(0x3D5); }
  uint8_t ReadGR(uint8_t i) const { return Out(0x3CE, i), In(0x3CF); }
};

inline ChipPorts ChipAtOffset(uint16_t offset) { return {static_cast<uint16_t>(0x40E0 + offset), 0x100}; }
constexpr ChipPorts kWabEpChip{0x0F40, 1};
