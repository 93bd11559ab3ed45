// The DOS services the program calls through int 21h itself rather than through its C library:
// function 68h, commit file (BX = handle; CF set and AX = error code on failure). Any other
// function answers CF set with AX = 01h, invalid function.
#pragma once

#include <cstdint>

struct Machine;

constexpr uint8_t kDosInterrupt = 0x21;
constexpr uint8_t kDosCommitFile = 0x68;
// DOS error codes in AX.
constexpr uint16_t kDosErrorInvalidFunction = 0x01;
constexpr uint16_t kDosErrorInvalidHandle = 0x06;
constexpr uint16_t kDosErrorWriteFault = 0x1D;

// Points vector 21h at the machine's DOS.
void InstallDosServices(Machine& machine);
