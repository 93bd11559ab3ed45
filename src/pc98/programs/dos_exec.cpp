#include "pc98/programs/dos_exec.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>
#include <strings.h>

#include "pc98/programs/builtin_programs.h"
#include "pc98/machine/dos_environment.h"
#include "pc98/machine/dos_path.h"
#include "pc98/machine/dos_process.h"
#include "pc98/machine/host_link.h"
#include "pc98/machine/machine.h"

namespace {

constexpr int kSignalledStatus = 255;

bool IsBatchFile(const std::string& path) {
  return path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".BAT") == 0;
}

// A word naming a DOS path is given to a host program as the host path it stands for.
std::string HostWord(const std::string& word) {
  if (word.find('\\') == std::string::npos) return word;
  std::string host = ResolveDosPath(word);
  if (word.back() == '\\' && host.back() != '/') host += '/';
  return host;
}

int RunHostProgram(const std::string& hostPath, const std::vector<std::string>& args) {
  std::vector<std::string> words{hostPath};
  for (size_t i = 1; i < args.size(); ++i) words.push_back(HostWord(args[i]));
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = HostEnvironment(TheMachine().process);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  if (HostLink* host = TheMachine().host) host->OnHostProgram(TheMachine());
  // posix_spawn, not posix_spawnp and not system(): the path is the one found, and a file the
  // host cannot execute fails here instead of being handed to /bin/sh.
  // The host ignores SIGXFSZ for its own writes; a program it starts gets the usual disposition.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t child;
  const int spawned = posix_spawn(&child, hostPath.c_str(), nullptr, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) return -1;
  int status = 0;
  HostLink* host = TheMachine().host;
  for (bool ending = false;;) {
    pid_t done = waitpid(child, &status, host && !ending ? WNOHANG : 0);
    if (done == child) break;
    if (done < 0) {
      if (errno != EINTR) return -1;
      continue;
    }
    if (!host->ChildMayRun()) {
      kill(child, SIGTERM);
      ending = true;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(HostLink::kChildPollMillis));
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return kSignalledStatus;
}

}  // namespace

int DosExec(const std::string& program, const std::vector<std::string>& args) {
  int status;
  if (BuiltinMain builtin = BuiltinAt(program)) {
    status = builtin(args);
  } else {
    std::string host = ResolveDosPath(program);
    struct stat st;
    if (IsBatchFile(program) || stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        access(host.c_str(), X_OK) != 0)
      return -1;
    status = RunHostProgram(host, args);
  }
  // Control comes back through DOS: pending interrupts and the host get their turn.
  MachineYield();
  return status;
}

int DosSystem(const std::string& commandLine) {
  const char* comspec = DosGetEnv("COMSPEC");
  if (!comspec) return -1;
  return DosExec(comspec, {comspec, "/C", commandLine});
}
