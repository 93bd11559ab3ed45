#include "host/run/run_end.h"

#include "pc98/machine/dos_process.h"

namespace {

// The exit actions may yield, and the front-end that asked for the end would ask again.
bool ending = false;

}  // namespace

void EndRun(int status) {
  if (ending) return;
  ending = true;
  try {
    DosExit(status);
  } catch (...) {
    // The run has ended; the next one may be ended again.
    ending = false;
    throw;
  }
}
