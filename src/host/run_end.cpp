#include "host/run_end.h"

#include "pc98/dos_process.h"

namespace {

bool ending = false;

}  // namespace

void EndRun(int status) {
  if (ending) return;
  ending = true;
  DosExit(status);
}
