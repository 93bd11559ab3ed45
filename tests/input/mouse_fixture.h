// Helpers for the mouse driver tests: a driver started on a fresh machine, host input delivered at
// the bus mouse's next interrupt, and a recorder of the port writes the driver makes.
#pragma once

#include <cstdint>
#include <vector>

#include "input/mouse.h"
#include "pc98/machine/machine.h"
#include "support/program_harness.h"

// A fresh machine and the driver's record as at program start (cases of a table share a process).
inline Machine& FreshMouseMachine() {
  Machine& m = FreshMachine();
  MouseState = MouseStateRecord{};
  return m;
}

// The same, with the driver installed.
inline Machine& FreshMouse() {
  Machine& m = FreshMouseMachine();
  MouseInstall();
  return m;
}

// One interrupt period of machine time, then a yield point: the interrupt due by now comes in.
inline void DeliverMouseInterrupt() {
  TheMachine().clock.Advance(TheMachine().busMouse.PeriodMicros());
  MachineYield();
}

inline void MoveAndDeliver(int dx, int dy) {
  TheMachine().busMouse.MoveMouse(dx, dy);
  DeliverMouseInterrupt();
}

inline void PressAndDeliver(bool left, bool right) {
  TheMachine().busMouse.SetMouseButtons(left, right);
  DeliverMouseInterrupt();
}

// Takes over ports, records every write to them and passes reads and writes on to the device
// that had claimed each port (or to nothing, as for the bus wait port).
class PortSpy : public IoDevice {
 public:
  struct Write {
    uint16_t port;
    uint8_t value;
    friend bool operator==(const Write&, const Write&) = default;
  };

  void Watch(uint16_t port, IoDevice* device, uint16_t offset) {
    watched_.push_back({port, device, offset});
    TheMachine().ports.Map(port, this, static_cast<uint16_t>(watched_.size() - 1));
  }
  // The interrupt controllers' command and mask ports, the bus wait port and the mouse's ports.
  void WatchMouseDriverPorts() {
    Machine& m = TheMachine();
    Watch(0x00, &m.interrupts.controllers, InterruptControllers::kMasterCommand);
    Watch(0x08, &m.interrupts.controllers, InterruptControllers::kSlaveCommand);
    Watch(0x0A, &m.interrupts.controllers, InterruptControllers::kSlaveMask);
    Watch(0x5F, nullptr, 0);
    Watch(0x7FDD, &m.busMouse, BusMouse::kPortC);
    Watch(0x7FDF, &m.busMouse, BusMouse::kControl);
    Watch(0xBFDB, &m.busMouse, BusMouse::kRate);
  }

  uint8_t In(uint16_t offset) override {
    const Target& t = watched_[offset];
    return t.device ? t.device->In(t.offset) : 0xFF;
  }
  void Out(uint16_t offset, uint8_t value) override {
    const Target& t = watched_[offset];
    writes.push_back({t.port, value});
    if (t.device) t.device->Out(t.offset, value);
  }

  std::vector<uint8_t> ValuesWrittenTo(uint16_t port) const {
    std::vector<uint8_t> values;
    for (const Write& w : writes)
      if (w.port == port) values.push_back(w.value);
    return values;
  }

  std::vector<Write> writes;

 private:
  struct Target {
    uint16_t port;
    IoDevice* device;
    uint16_t offset;
  };
  std::vector<Target> watched_;
};
