// The program's entry: from the banner through loading the set to the statistics and the exit status.
#pragma once

// argv[0] is the program's own path. Ends through DosExit: 0 after a normal run or when the
// arguments ask to stop, 1 after a start-up failure.
int Run(int argc, char** argv);

// Puts the program's globals, subsystem by subsystem, back to their start values.
void ResetProgramGlobals();
// Puts every global of the subsystem back to its start value, for a new run in the same process.
void ResetStartupGlobals();
// Where the subsystem's files keep their globals' start values (base/start_values.h).
class StartValueList;
StartValueList& StartupStartValues();
