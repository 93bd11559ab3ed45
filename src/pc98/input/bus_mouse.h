// The PC-98 bus mouse interface: movement counters and buttons fed by the host, read through an
// 8255-style port set, with IRQ 13 raised at the interface's interrupt rate.
#pragma once

#include <cstdint>

#include "pc98/core/clock.h"
#include "pc98/core/device_log.h"
#include "pc98/core/interrupts.h"
#include "pc98/core/port_bus.h"

class BusMouse : public IoDevice {
 public:
  BusMouse(const Clock& clock, InterruptControllers& controllers) : clock_(clock), controllers_(controllers) {}

  // Host side: relative movement in mouse counts, and the state of the two buttons.
  void MoveMouse(int dx, int dy);
  void SetMouseButtons(bool left, bool right);
  // Whether the program has read the buttons as they are now (port A since the last change).
  bool ButtonsReported() const { return Buttons() == reportedButtons_; }

  // Called at every yield point: raises IRQ 13 when there is something to report and an interrupt
  // period has passed since the interface was started or last raised it.
  void Step();

  uint8_t In(uint16_t offset) override;
  void Out(uint16_t offset, uint8_t value) override;
  // Claims ports A and C, the control port and the rate port.
  void MapPorts(PortBus& ports);

  bool InterruptEnabled() const { return configured_ && !(portC_ & kInterruptOff); }
  // The machine time of the next interrupt while there is something to report (at once when a
  // period has passed already); UINT64_MAX while only new input would bring one.
  uint64_t NextInterruptMicros() const;
  uint32_t PeriodMicros() const { return kPeriodMicros[rate_]; }

  // Offsets as mapped: port A 0x7FD9, port C 0x7FDD, control 0x7FDF, interrupt rate 0xBFDB.
  static constexpr uint16_t kPortA = 0, kPortC = 1, kControl = 2, kRate = 3;
  static constexpr uint16_t kPortAAddress = 0x7FD9, kPortCAddress = 0x7FDD, kControlAddress = 0x7FDF,
                            kRateAddress = 0xBFDB;
  static constexpr int kIrqLine = 13;

  // Port C (written by the program):
  //   bit 7    latch: set while the counters are read; at release the latched amount is taken off them
  //   bits 6-5 what port A shows: 00 x low nibble, 01 x high, 10 y low, 11 y high
  //   bit 4    interrupt off
  static constexpr uint8_t kLatch = 0x80, kSelectMask = 0x60, kInterruptOff = 0x10;
  // Port A (read): bits 3-0 the selected nibble; bits 7-4 the buttons, a clear bit is a pressed
  // button: bit 7 left, bit 5 right, bits 6 and 4 always set.
  static constexpr uint8_t kLeftUp = 0x80, kRightUp = 0x20, kUnusedButtonBits = 0x50;

 private:
  // Control port: with bit 7 set a mode word, which also clears port C; otherwise bits 3-1 name a
  // port C bit and bit 0 sets or clears it.
  static constexpr uint8_t kModeWord = 0x80, kExpectedMode = 0x93;
  // Interrupt rate port, bits 1-0: 120, 60, 30 or 15 interrupts a second.
  static constexpr uint32_t kPeriodMicros[4] = {8333, 16667, 33333, 66667};
  // The counters hold what the host moved beyond one latch's range, up to this much.
  static constexpr int kCounterLimit = 32767;

  void WritePortC(uint8_t value);
  uint8_t Buttons() const;
  bool HasNews() const;

  const Clock& clock_;
  InterruptControllers& controllers_;
  DeviceLog log_{"mouse"};

  int countX_ = 0, countY_ = 0;
  int8_t latchedX_ = 0, latchedY_ = 0;
  bool left_ = false, right_ = false;
  // The buttons as the program last read them, so that a change is reported once.
  uint8_t reportedButtons_ = kLeftUp | kRightUp | kUnusedButtonBits;
  uint8_t portC_ = kInterruptOff;
  bool configured_ = false;
  uint8_t rate_ = 0;
  uint64_t nextTickMicros_ = 0;
};
