// Whether a command that a set's script asks for (SHELL, or the external player of SOUND) may run:
// the set is downloaded code, so the user is asked before its first command.
#pragma once

// True when the command may run. The first time, a popup menu shows the command and offers to
// run it, not to run it, or to run this set's commands from now on; a refusal holds for the rest
// of the run. The option for comment commands (/x) is consent already.
bool ConsentToCommand(const char* commandLine);

// Forgets the answer, as for a new run; for tests.
void ForgetCommandConsent();
