// The C library's pseudo-random numbers as the program's compiler ships them: srand and rand,
// 0 to 32767.
#pragma once

#include <cstdint>

void RunTimeSrand(uint32_t seed);
// The next number, 0 to 32767.
int RunTimeRand();
