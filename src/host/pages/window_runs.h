// The runs of the program in one window: the first on the command line's set, then one on each set
// dropped on the window, each from the program's and the machine's start state.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/run/host_options.h"
#include "host/sdl/sdl_window.h"
#include "pc98/sound/audio_line.h"
#include "pc98/machine/machine.h"

// What every run's machine is given: the terminal's character set, the signals' end (exit_signals.h)
// and where its sound goes; and what the window does around the runs.
struct RunSetting {
  std::string terminalCharset;
  std::vector<AudioSink*> sinks;
  // The sets the start page offers, newest first.
  std::vector<std::string> recentSets;
  // Told the path that opens each set again (set_words.h SetPath) once the set is up.
  std::function<void(const std::string& set)> setShown;
};

// A machine built for a run, given the setting.
Machine& Prepare(Machine& machine, const RunSetting& setting);
// The setting's sinks taken off the machine after its run.
void Unplug(Machine& machine, const RunSetting& setting);

// Runs the program in the window until a run ends other than for a dropped set (the user quit, a
// set failed, the window closed, a signal came); returns that run's status. Each run starts in
// the folder the first began in. Without a set to open (no file named, no configuration in the
// folder) the window first shows the start page; a run that failed leaves what it printed on
// the window until the user has seen it, unless the window never showed and a terminal has it.
int RunInWindow(SdlWindow& window, const HostOptions& options, const RunSetting& setting);
