#include "host/window_runs.h"

#include <filesystem>

#include "host/exit_signals.h"
#include "host/program_runner.h"
#include "host/sdl_link.h"
#include "host/set_words.h"

Machine& Prepare(Machine& machine, const RunSetting& setting) {
  machine.console.terminalCharset = setting.terminalCharset;
  machine.yieldHooks.push_back(ExitOnCaughtSignal);
  for (AudioSink* sink : setting.sinks) machine.audioLine.AddSink(sink);
  return machine;
}

void Unplug(Machine& machine, const RunSetting& setting) {
  for (AudioSink* sink : setting.sinks) machine.audioLine.RemoveSink(sink);
}

int RunInWindow(SdlWindow& window, const HostOptions& options, const RunSetting& setting,
                const std::function<void(const std::string& set)>& setShown) {
  std::vector<std::string> words = options.programArgs;
  std::error_code ec;
  const std::filesystem::path startFolder = std::filesystem::current_path(ec);
  for (;;) {
    Machine& machine = Prepare(ResetProgram(options.profile, false), setting);
    // Before the run: the program changes folders as it goes.
    const std::vector<std::string> files = FileWords(words);
    SdlLink link(window);
    link.setShown = [&](const std::string& configuration) {
      if (setShown) setShown(SetPath(files, configuration));
    };
    machine.host = &link;
    const int status = RunProgram(words);
    machine.host = nullptr;
    Unplug(machine, setting);
    if (link.DroppedSet().empty() || link.Closed() || SignalCaught()) return status;
    words = WordsForSet(options.programArgs, link.DroppedSet());
    std::filesystem::current_path(startFolder, ec);
  }
}
