// Runs the program on the current machine as DOS would start it, and gives its exit status; and
// starts a new run from scratch in the same process.
#pragma once

#include <string>
#include <vector>

#include "pc98/machine/machine.h"
#include "pc98/core/profile.h"

// args[0] is the program's own path; the other words that name host paths are given as alias
// paths (dos_alias.h). Returns the exit status, whether the program returned or
// called exit.
int RunProgram(const std::vector<std::string>& args);

// Returns the program and the machine to their start state: every subsystem's globals to their
// start values, and a new machine built from the profile (the old one and everything in it are
// gone, so nothing of the last run is left to find). Then RunProgram runs as in a new process.
Machine& ResetProgram(const Profile& profile, bool virtualClock = true);
