// Ending the run from the host (a caught signal, a closed window, a set dropped): through DOS's exit, once a run.
#pragma once

// Runs the program's exit actions and ends the run with this status (DosExit), unless the run is
// already ending that way: the exit actions themselves yield, and must not be started twice.
void EndRun(int status);
