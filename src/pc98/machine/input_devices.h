// Connects the input devices to the machine: the bus mouse, the keyboard BIOS's key-state sense,
// and the empty mouse-driver vector.
#pragma once

struct Machine;

void AttachInputDevices(Machine& machine);
