// The C library's pseudo-random numbers as the program's compiler ships them: srand and rand,
// 0 to 32767.
#pragma once

#include <cstdint>

void RunTimeSrand(uint32_t seed);
// The next number, 0 to 32767.
int RunTimeRand();
// A number from lowest to highest, both included, whichever way round they are written.
int32_t RandomBetween(int32_t lowest, int32_t highest);
