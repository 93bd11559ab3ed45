// Choosing and setting the display mode, switching the monitor between the PC-98's picture and the
// accelerator's, and giving the display back to the PC-98 at exit.
#pragma once

#include <cstdint>

constexpr int16_t kNoMemoryClock = -1;

// 0, or 3 after "Bad display mode\n" when the requested mode is not in the table or does not fit.
int SelectInitialMode();
// Sets ScreenWidth/ScreenHeight and the chip for mode m (the first mode of the table if m is not in it).
void SetMode(int16_t m);
// Loads every register of the chip for mode m; clock, unless kNoMemoryClock, goes into SR1F.
// -1 for a mode number without register rows, with nothing touched.
int ProgramMode(int16_t m, int16_t clock);
// 1 shows the accelerator, 0 the PC-98's picture; -1 returns the switch state byte.
int SwitchCrt(int16_t s);
// Gives the PC-98 back what detection took; does nothing the second time.
void ReleaseDisplay();
