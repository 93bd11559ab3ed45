#include "pc98/programs/dos_shell.h"

#include <unistd.h>

#include <string>

#include "pc98/programs/dos_exec.h"
#include "pc98/machine/dos_process.h"

int DosUserShell() {
  // Without a terminal (a script, a desktop launcher) a shell would read end of file at once or
  // wait for input nobody can give.
  if (!isatty(STDIN_FILENO)) return kNoTerminal;
  const char* shell = DosGetEnv("SHELL");
  const std::string path = shell && shell[0] == '/' ? shell : "/bin/sh";
  // The host path goes through EXEC as it is: an argument vector, the standard streams inherited.
  return DosExec(path, {path});
}
