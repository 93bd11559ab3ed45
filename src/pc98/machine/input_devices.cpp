#include "pc98/machine/input_devices.h"

#include "pc98/machine/machine.h"

namespace {
// No resident mouse driver: vector 33h points at a bare return in the BIOS, so a call answers
// nothing, yet the address a program saves and puts back is a real one.
constexpr FarPtr kNoMouseDriver{0x0330, 0xFD80};
}  // namespace

void AttachInputDevices(Machine& m) {
  BusMouse& mouse = m.busMouse;
  mouse.MapPorts(m.ports);
  m.deviceSteps.push_back([&mouse](bool) { mouse.Step(); });
  m.deadlineSources.push_back([&mouse] { return mouse.NextInterruptMicros(); });

  m.bios18[KeyboardBios::kSenseFunction] = [&m](Registers& r) { m.keyboard.SenseKeyState(r); };
  m.interrupts.SetVector(0x33, kNoMouseDriver);
}
