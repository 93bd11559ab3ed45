// Before programs can be run: nothing runs, and a command line is answered as the runner answers
// one it could not find. The runner fills this function in.
#include "popup/external_command.h"

int RunExternalCommand(const char*, const char* commandLine, int, int, int) {
  return commandLine[0] != '\0';
}
