// Puts the display hardware into a machine: the accelerator board of its profile, the PC-98's
// analogue plane and segment E000, its graphics GDC and BIOS functions, and the character
// generator.
#pragma once

struct Machine;

void InstallDisplayDevices(Machine& m);
