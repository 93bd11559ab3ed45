// The DOS process: its environment, exit actions and exit, and the program's own path.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pc98/dos_alias.h"

// Thrown by DosExit after the exit actions ran; the host catches it and ends with the status.
struct ProgramExit {
  int status;
};

// getenv: null when the variable is not set.
const char* DosGetEnv(const char* name);
// atexit: actions run in reverse order of registration. The C library's table holds
// kExitActionLimit of them; once it is full the action is not taken and the result is non-zero.
constexpr size_t kExitActionLimit = 32;
int DosAtExit(void (*action)());
[[noreturn]] void DosExit(int status);

struct DosProcess {
  std::map<std::string, std::string> environment;
  // The open files' handles (5 on: 0 to 4 are the standard devices) and the host descriptor
  // behind each.
  std::map<uint16_t, int> fileHandles;
  std::vector<void (*)()> exitActions;
  DosAliases aliases;
};
