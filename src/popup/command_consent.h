// Whether a command of the set may run: one that a set's script asks for (SHELL, or the external
// player of SOUND), or any program that came with the set (ConsentToProgram). The set is
// downloaded code, so the user is asked before its first command.
#pragma once

// True when the command may run. The first time, a menu shows the command and offers to run it,
// not to run it, or to run this set's commands from now on; a refusal holds for the rest of the
// run. The menu is a popup over the set once the set is drawn (SetShown), and a menu on the
// PC-98's text screen before. The option for comment commands (/x) is consent already.
bool ConsentToCommand(const char* commandLine);

// Forgets the answer, as for a new run; for tests.
void ForgetCommandConsent();
