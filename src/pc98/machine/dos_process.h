// The DOS process: its environment, exit actions and exit, its files, and the state of the
// command interpreter while one runs.
#pragma once

#include <cstdint>
#include <cstdio>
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
// atexit: actions run in reverse order of registration. The C library's table holds
// kExitActionLimit of them; once it is full the action is not taken and the result is non-zero.
constexpr size_t kExitActionLimit = 32;
int DosAtExit(void (*action)());
[[noreturn]] void DosExit(int status);

// A file the program opened, as DOS keeps it; the console's two output streams are files too.
struct DosFile {
  FILE* host = nullptr;
  bool text = false;
  bool console = false;
  int consoleStream = 0;  // 1 stdout, 2 stderr
  bool sawCtrlZ = false;
  uint16_t handle = 0;
};

// What the running command interpreter keeps between the lines it runs.
struct CommandInterpreterState {
  bool echo = true;
  // A batch line that starts another batch file hands control to it: the first one ends.
  bool batchChained = false;
};

struct DosProcess {
  std::map<std::string, std::string> environment;
  // The open files' handles (5 on: 0 to 4 are the standard devices) and the host descriptor
  // behind each.
  std::map<uint16_t, int> fileHandles;
  DosFile consoleOut{nullptr, true, true, 1, false, 1};
  DosFile consoleErr{nullptr, true, true, 2, false, 2};
  std::vector<void (*)()> exitActions;
  DosAliases aliases;
  CommandInterpreterState interpreter;
};
