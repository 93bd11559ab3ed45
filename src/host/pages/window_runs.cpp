#include "host/pages/window_runs.h"

#include <unistd.h>

#include <filesystem>

#include "host/run/exit_signals.h"
#include "host/sdl/message_hold.h"
#include "host/run/program_runner.h"
#include "host/sdl/sdl_link.h"
#include "host/run/set_words.h"
#include "host/pages/text_pages.h"

Machine& Prepare(Machine& machine, const RunSetting& setting) {
  machine.console.terminalCharset = setting.terminalCharset;
  machine.yieldHooks.push_back(ExitOnCaughtSignal);
  for (AudioSink* sink : setting.sinks) machine.audioLine.AddSink(sink);
  return machine;
}

void Unplug(Machine& machine, const RunSetting& setting) {
  for (AudioSink* sink : setting.sinks) machine.audioLine.RemoveSink(sink);
}

int RunInWindow(SdlWindow& window, const HostOptions& options, const RunSetting& setting) {
  std::vector<std::string> words = options.programArgs;
  std::error_code ec;
  const std::filesystem::path startFolder = std::filesystem::current_path(ec);
  Prepare(ResetProgram(options.profile, false), setting);
  if (FileWords(words).empty() && !FolderHasConfiguration()) {
    StartPage page(setting.recentSets);
    const std::string set = ShowStartPage(window, page);
    Unplug(TheMachine(), setting);
    if (set.empty()) return 0;
    words = WordsForSet(options.programArgs, set);
    Prepare(ResetProgram(options.profile, false), setting);
  }
  for (;;) {
    Machine& machine = TheMachine();
    // Before the run: the program changes folders as it goes.
    const std::vector<std::string> files = FileWords(words);
    SdlLink link(window);
    link.setShown = [&](const std::string& configuration) {
      if (setting.setShown) setting.setShown(SetPath(files, configuration));
    };
    machine.host = &link;
    const int status = RunProgram(words);
    machine.host = nullptr;
    if (link.Closed() || SignalCaught()) return status;
    std::string next = link.DroppedSet();
    // What went wrong stays up for a user who has no terminal, or who looks at the window.
    if (next.empty() && status != 0 && MessageHold::ProgramSaidSomething(machine.console) &&
        (window.Shown() || !isatty(STDERR_FILENO)))
      next = ShowMessages(window);
    Unplug(machine, setting);
    if (next.empty()) return status;
    // A relative name is the start folder's, as every run's.
    std::filesystem::current_path(startFolder, ec);
    words = WordsForSet(options.programArgs, next);
    Prepare(ResetProgram(options.profile, false), setting);
  }
}
