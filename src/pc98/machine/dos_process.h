// The DOS process: its environment, exit actions and exit, and the program's own path.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "pc98/machine/dos_alias.h"

// Thrown by DosExit after the exit actions ran; the host catches it and ends with the status.
struct ProgramExit {
  int status;
};

// getenv: null when the variable is not set.
const char* DosGetEnv(const char* name);
// atexit: actions run in reverse order of registration.
int DosAtExit(void (*action)());
[[noreturn]] void DosExit(int status);

struct DosProcess {
  std::map<std::string, std::string> environment;
  std::vector<void (*)()> exitActions;
  DosAliases aliases;
};
