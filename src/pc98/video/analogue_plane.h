// Segment E000 of the PC-98: its fourth (analogue) graphics plane holds the segment in 16-colour
// mode, switched by port 0x6A; otherwise the segment belongs to an expansion board's window.
#pragma once

#include <array>
#include <cstdint>

#include "pc98/core/device_log.h"
#include "pc98/core/memory.h"
#include "pc98/core/port_bus.h"

class AnaloguePlane : public MemoryDevice, public IoDevice {
 public:
  static constexpr uint32_t kSegmentStart = 0xE0000;
  static constexpr uint32_t kSize = 0x8000;
  static constexpr uint16_t kModePort = 0x6A;

  // present: the machine has the analogue plane, and it starts in 16-colour mode.
  explicit AnaloguePlane(bool present) : present_(present), holdsSegment_(present) {}

  // The board window E000 falls through to while the plane does not hold it (null: nothing).
  void SetExpansion(MemoryDevice* window) { expansion_ = window; }
  bool HoldsSegment() const { return holdsSegment_; }

  // Port 0x6A (mode flip-flop 2): 0x00 leaves 16-colour mode, 0x01 enters it.
  uint8_t In(uint16_t offset) override;
  void Out(uint16_t offset, uint8_t value) override;
  // Claims the mode port.
  void MapPorts(PortBus& ports);

  uint8_t Read(uint32_t offset) override;
  void Write(uint32_t offset, uint8_t value) override;
  void ReadBlock(uint32_t offset, uint8_t* dst, size_t n) override;
  void WriteBlock(uint32_t offset, const uint8_t* src, size_t n) override;
  void Fill(uint32_t offset, uint8_t value, size_t n) override;

 private:
  bool present_;
  bool holdsSegment_;
  std::array<uint8_t, kSize> plane_{};
  MemoryDevice* expansion_ = nullptr;
  DeviceLog log_{"pc98-graphics"};
};
