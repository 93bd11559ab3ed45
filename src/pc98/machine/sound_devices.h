// Puts the sound hardware into a machine: the system DMA controller every PC-98 has, and the
// sound board of its profile (the PC-9801-86 board, or WSS hardware), stepped with the other
// devices.
#pragma once

struct Machine;

void InstallSoundDevices(Machine& m);
