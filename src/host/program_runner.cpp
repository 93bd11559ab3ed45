#include "host/program_runner.h"

#include "pc98/dos_process.h"
#include "startup/run.h"

int RunProgram(const std::vector<std::string>& args) {
  std::vector<std::string> words = args;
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
