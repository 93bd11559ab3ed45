// Ending the run from the host (a caught signal, a closed window): through DOS's exit, once.
#pragma once

// Runs the program's exit actions and ends the run with this status (DosExit), unless the run is
// already ending that way: the exit actions themselves yield, and must not be started twice.
void EndRun(int status);
