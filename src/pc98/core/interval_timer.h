// The PC-98's 8253 interval timer, counter 0: the system tick on IRQ 0, counting machine time at
// the input clock of the machine's clock family.
#pragma once

#include <cstdint>

#include "pc98/core/clock.h"
#include "pc98/core/device_log.h"
#include "pc98/core/interrupts.h"
#include "pc98/core/port_bus.h"

// Counter 0's output drives IRQ 0 of the master controller, whose inputs are edge-triggered: each
// rising edge of the output is one request. Its gate is tied high, so the modes that wait for a
// gate trigger (1 and 5) never start. Counters 1 and 2 (the beeper and the serial clock) are not
// modelled; a control word for them is logged and dropped.
class IntervalTimer : public IoDevice {
 public:
  IntervalTimer(const Clock& clock, InterruptControllers& controllers, bool clock8Mhz)
      : clock_(clock), controllers_(controllers), inputHz_(clock8Mhz ? kInput8MhzFamily : kInput5MhzFamily) {}

  uint8_t In(uint16_t offset) override;
  void Out(uint16_t offset, uint8_t value) override;
  // Claims counter 0's port and the control word's.
  void MapPorts(PortBus& ports);

  // Called at every yield point (atYield) and between yields: requests IRQ 0 for the output edges
  // that came due.
  void Step(bool atYield);
  // The machine time of the next request the program can receive, in microseconds: now when
  // requests are owed, kNoDeadline while IRQ 0 is masked or no edge is coming.
  uint64_t NextInterruptMicros() const;

  uint32_t InputHz() const { return inputHz_; }

  // Offsets as mapped: counter 0 at 0x71, the control word at 0x77.
  static constexpr uint16_t kCounter0 = 0, kControl = 1;
  static constexpr uint16_t kCounter0Address = 0x71, kControlAddress = 0x77;
  static constexpr int kIrqLine = 0;
  // The input clock: 1.9968 MHz on the 8 MHz family, 2.4576 MHz on the 5/10 MHz family.
  static constexpr uint32_t kInput8MhzFamily = 1'996'800, kInput5MhzFamily = 2'457'600;
  // Edges the host was too late to deliver one by one are owed, up to this many (about a minute
  // of 1 ms ticks); a longer stall (a suspended host) loses the rest.
  static constexpr uint32_t kMaxOwedEdges = 65535;

 private:
  // Control word (0x77):
  //   bits 7-6 SC  counter select: 00 counter 0, 01 counter 1, 10 counter 2, 11 not a command
  //                on the 8253
  //   bits 5-4 RL  00 latch the count, 01 low byte only, 10 high byte only, 11 low then high
  //   bits 3-1 M   mode 0-5 (6 and 7 are modes 2 and 3)
  //   bit 0    BCD count in four decimal digits instead of 16 bits
  static constexpr uint8_t kSelectShift = 6, kAccessShift = 4, kModeShift = 1, kBcd = 0x01;
  static constexpr uint8_t kLatchCommand = 0, kLowByte = 1, kHighByte = 2, kLowThenHigh = 3;

  // The absolute input clock count at a machine time, and the machine time of a clock count.
  uint64_t ClockAt(uint64_t micros) const;
  uint64_t MicrosAt(uint64_t clock) const;
  // Brings the counter up to the clock count `now`: takes a count written for the next period,
  // counts the output edges since the last sync.
  void Sync(uint64_t now);
  // Output edges since the counter was first loaded, up to clock count c (cumulative).
  uint64_t EdgesAt(uint64_t c) const;
  // The clock count of the next output edge after c, or UINT64_MAX.
  uint64_t NextEdgeAfter(uint64_t c) const;
  // The counting element at clock count c.
  uint16_t CountAt(uint64_t c) const;
  uint32_t Modulus() const { return bcd_ ? 10000u : 65536u; }
  uint32_t DecodeCount(uint16_t written) const;
  uint16_t EncodeCount(uint32_t value) const;
  bool Periodic() const { return mode_ == 2 || mode_ == 3; }
  void WriteControl(uint8_t value);
  void WriteCount(uint8_t value);
  void LoadCount(uint32_t n);
  uint8_t ReadCount();
  bool Deliverable() const;

  const Clock& clock_;
  InterruptControllers& controllers_;
  uint32_t inputHz_;
  DeviceLog log_{"timer"};

  uint8_t mode_ = 3;
  uint8_t access_ = kLowThenHigh;
  bool bcd_ = false;
  // Counting: the count n is in the counting element from clock count load_ on.
  bool counting_ = false;
  uint64_t load_ = 0;
  uint32_t n_ = 65536;
  // A count written in modes 2 and 3 while counting: it takes over at the end of the period.
  bool nextPending_ = false;
  uint32_t nextN_ = 0;
  uint64_t switchAt_ = 0;
  // The count the element holds while it does not count (after a control word, and in mode 0
  // between the two bytes of a new count).
  uint16_t held_ = 0;
  uint64_t edgeBase_ = 0;  // edges of earlier loads
  uint64_t edgesSeen_ = 0;
  uint32_t owed_ = 0;
  // The two-byte access: the next byte written or read is the high byte.
  bool writeHigh_ = false, readHigh_ = false;
  uint8_t lowWritten_ = 0;
  bool latched_ = false;
  uint16_t latch_ = 0;
};

