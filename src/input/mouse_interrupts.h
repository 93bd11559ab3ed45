// The mouse driver's two interrupt entries, and what they share with the installer.
#pragma once

#include <cstdint>

#include "pc98/core/interrupts.h"

constexpr uint8_t kMouseVector = 0x15;         // IRQ 13 on the slave controller
constexpr uint8_t kMouseServiceVector = 0x33;  // the mouse-driver software interrupt

// At every mouse interrupt: read the movement and the buttons into MouseState.
void MouseInterrupt(Registers& regs);
// The mouse-driver service, function number in AX.
void MouseService(Registers& regs);

// Read-modify-write of the IRQ 13 mask bit; callers disable interrupts around it.
void MaskMouseIrq();
void UnmaskMouseIrq();
