// A do-nothing handler on interrupt vector 6 (invalid opcode), so that a stray opcode does not end
// the program with the machine's hooks still in place.
#pragma once

#include "pc98/core/interrupts.h"

// The vector the guard replaced, while Vector6Saved is set.
extern bool Vector6Saved;
extern FarPtr SavedVector6;

// Saves vector 6 and points it at the guard; does nothing while the guard is in.
void Int6GuardInstall();
// Puts the saved vector back; does nothing while the guard is out. Also the exit action that
// restores vector 6 at every exit.
void Int6GuardRemove();
