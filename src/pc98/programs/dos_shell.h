// The command shell the user types into, started on the console the machine runs on.
#pragma once

// The answer of DosUserShell when the console is no terminal a user could type into.
constexpr int kNoTerminal = -2;

// Where a DOS machine would load COMSPEC for an interactive session, this stand-in starts the
// user's own login shell ($SHELL, else /bin/sh) on the terminal the machine was started from: its
// own interpreter runs batch files but is no shell to work in. The shell gets the terminal's
// standard streams and the DOS environment as host programs get it, and is waited for. Answers
// its exit status, -1 when it cannot be started, kNoTerminal when standard input is no terminal.
int DosUserShell();
