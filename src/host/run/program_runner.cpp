#include "host/run/program_runner.h"

#include "pc98/machine/dos_alias.h"
#include "pc98/machine/dos_process.h"
#include "run/run.h"

int RunProgram(const std::vector<std::string>& args) {
  std::vector<std::string> words = args;
  // Host paths reach the program as DOS can hold them; its own path stays the host's.
  for (size_t i = 1; i < words.size(); ++i) words[i] = DosAliasPath(words[i]);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  try {
    Run(static_cast<int>(words.size()), argv.data());
    DosExit(0);
  } catch (const ProgramExit& e) {
    return e.status;
  }
}

Machine& ResetProgram(const Profile& profile, bool virtualClock) {
  ResetProgramGlobals();
  return BuildMachine(profile, virtualClock);
}
