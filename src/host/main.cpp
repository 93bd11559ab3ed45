// Assembles MODAVU: takes the host options, builds the stand-in machine, runs the program.
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "host/host_options.h"
#include "host/program_runner.h"
#include "pc98/machine.h"

namespace {

std::string ExecutablePath(const char* argv0) {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return argv0;
  path[n] = '\0';
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  HostOptions options;
  std::string error = ParseHostOptions(argc, argv, ExecutablePath(argv[0]), options);
  if (!error.empty()) {
    std::fprintf(stderr, "modavu: %s\n", error.c_str());
    return 2;
  }
  if (options.version) {
    std::printf("MODAVU %s\n", MODAVU_VERSION);
    return 0;
  }
  if (options.help) {
    std::printf(HostUsageText(), ProfileHelpText());
    options.programArgs.resize(1);
    options.programArgs.push_back("/?");
  }
  BuildMachine(options.profile);
  return RunProgram(options.programArgs);
}
