// The accelerator boards around the CL-GD54xx: where each kind puts the chip's ports on the
// PC-98's bus, its control register (the monitor switch), the identification registers, and the
// WAB-EP's wake-up.
#pragma once

#include <cstdint>

#include "pc98/core/clock.h"
#include "pc98/core/device_log.h"
#include "pc98/video/gd54xx/gd54xx_registers.h"
#include "pc98/core/port_bus.h"
#include "pc98/core/profile.h"

// Boards with an I/O offset o put chip port 3C0 + k at 0x40E0 + o + k x 0x100 and their control
// register at 0x40E1 + o; the WAB-EP has them at 0x0F40 + k and 0x0F5C/0x0F5D.
class AcceleratorBoard : public IoDevice {
 public:
  // The board of profile.board (not BoardKind::None), with its chip and memory.
  AcceleratorBoard(const Profile& profile, const Clock& clock);

  // Claims the board's ports.
  void Install(PortBus& ports);

  uint8_t In(uint16_t offset) override;
  void Out(uint16_t offset, uint8_t value) override;

  // Whether the monitor shows the board's picture (true) or the PC-98's own.
  bool ShowsBoard() const;
  uint8_t ControlRegister() const { return control_; }

  Gd54xx& Chip() { return chip_; }
  const Gd54xx& Chip() const { return chip_; }

 private:
  // Offsets of the board's own ports.
  static constexpr uint16_t kControl = 0, kControlState = 1, kIdRegister = 2, kIdEnable = 3, kIdLock = 4,
                            kMiscMirror = 5, kSetup = 6, kWake = 7;

  void UpdateAwake();
  void Unexpected(const char* what, uint16_t offset, int value = -1);

  BoardKind kind_;
  uint16_t offset_;
  Gd54xx chip_;
  uint8_t control_;
  uint8_t idEnable_ = 0;
  uint8_t idLock_;
  uint8_t setup_ = 0;
  uint8_t wake_ = 0;
  DeviceLog log_{"board"};
};
