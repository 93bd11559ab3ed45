// SIGINT, SIGTERM and SIGHUP end the program through DOS's exit, so that its exit actions (the
// work directory's removal among them) run before the process ends.
#pragma once

// Catches the three signals; a caught one is acted on at the machine's next yield point. Ignores
// SIGXFSZ, so that a write past a file-size limit fails instead of ending the process.
void InstallExitSignals();

// A yield hook: ends the program with DosExit(128 + signal) once a signal was caught.
void ExitOnCaughtSignal();

// Whether one of the three signals came.
bool SignalCaught();

// After the run: if a signal was caught, ends the process by that signal, as its sender expects.
void RaiseCaughtSignal();
