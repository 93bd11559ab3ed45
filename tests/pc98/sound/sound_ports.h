// A machine with a chosen sound board for the device tests, and the interrupt controllers'
// request register as a program reads it.
#pragma once

#include <gtest/gtest.h>

#include "pc98/machine/machine.h"
#include "pc98/core/profile.h"
#include "support/program_harness.h"

inline Machine& SoundBoardMachine(const char* settings) {
  Profile p;
  EXPECT_EQ(ApplyProfileSettings(p, settings), "");
  return FreshMachine(p);
}

// The request bit of a line, read through OCW3's default (the request register).
inline bool Requested(int line) {
  return TheMachine().interrupts.controllers.In(line < 8 ? 0 : 2) >> (line & 7) & 1;
}
