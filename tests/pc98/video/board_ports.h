// Drives the accelerator board's chip through its ports, as the program does, for device tests.
#pragma once

#include <array>
#include <cstdint>

#include "pc98/dos/machine_calls.h"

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

// Mode 00 (640 x 480) programmed into the CRT controller as the program sets it, the picture on
// and the monitor switched to the board (the board at offset 0).
inline void ShowMode00(const ChipPorts& chip) {
  constexpr std::array<uint8_t, 28> kMode00 = {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x0B, 0x3E, 0x00, 0x40,
                                               0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xEA, 0x0C, 0xDF, 0x50,
                                               0x00, 0xE1, 0x0A, 0xE3, 0xFF, 0x32, 0x90, 0x22};
  chip.Out(0x3C2, 0xE3);
  chip.SR(0x07, 0x01);
  chip.CR(0x11, 0x00);
  for (uint8_t i = 0; i < kMode00.size(); ++i) chip.CR(i, kMode00[i]);
  chip.In(0x3DA);
  chip.Out(0x3C0, 0x20);
  Out8(0x40E1, 0xFB);
}

// Entry i of the DAC through its ports.
inline void SetDac(const ChipPorts& chip, uint8_t i, uint8_t r, uint8_t g, uint8_t b) {
  chip.Out(0x3C8, i);
  chip.Out(0x3C9, r), chip.Out(0x3C9, g), chip.Out(0x3C9, b);
}
