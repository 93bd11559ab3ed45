// The CL-GD54xx block-transfer engine, driven by GR20-GR32: screen-to-screen copies in display
// memory.
#pragma once

#include <array>
#include <cstdint>

#include "pc98/core/device_log.h"
#include "pc98/video/gd54xx/gd54xx_vram.h"

class Gd54xxBlitter {
 public:
  // GR31 written: bit 2 holds the engine in reset, bit 1 starts the transfer the other registers
  // describe; the first write without bit 2 after a reset only leaves it.
  void Control(uint8_t value, const std::array<uint8_t, 64>& gr, Gd54xxVram& vram, DeviceLog& log);
  // GR31 read: the stored bits, with bit 0 (busy) and bit 1 (started) set for the first few reads
  // after a start, as if the engine took a moment.
  uint8_t Status(uint8_t gr31);

 private:
  static constexpr int kBusyReads = 3;

  int busyReads_ = 0;
  bool inReset_ = false;
};
