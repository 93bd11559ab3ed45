#include "pc98/dos/dos_console.h"

#include "pc98/machine/machine.h"

int DosKbhit() {
  ++TheMachine().console.statusPolls;
  MachineYield();
  return TheMachine().console.KeyWaiting() ? 1 : 0;
}

int DosGetch() {
  while (!DosKbhit()) {
  }
  return TheMachine().console.TakeKey();
}

int DosDirectInput() {
  ++TheMachine().console.directInputs;
  MachineYield();
  return TheMachine().console.TakeKey();
}
