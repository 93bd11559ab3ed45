#include "popup/external_command.h"

#include <cstring>
#include <string>
#include <vector>

#include "display/display_mode.h"
#include "ems/ems_pager.h"
#include "tick/timer_hook.h"
#include "input/mouse.h"
#include "pc98/programs/dos_exec.h"
#include "pc98/dos/dos_file.h"
#include "pc98/machine/dos_process.h"
#include "pc98/programs/dos_program_search.h"
#include "pc98/programs/dos_shell.h"
#include "popup/message_window.h"
#include "ems/work_buffers.h"
#include "startup/int6_guard.h"

namespace {

constexpr char kRunFailed[] = "外部コマンドの実行に失敗しました";
constexpr char kNotFound[] = " が見つかりません！";
constexpr char kNoTerminalMessage[] = "端末がないので、シェルを起動できません";

// DOS keeps 127 characters of a current directory; the host's folders, which this one stands for,
// run longer, and a directory that did not fit could not be gone back to.
constexpr int kRememberedDirectorySize = 1024;

enum class Outcome { kRan, kNotFound, kFailedToStart, kNoTerminal };

struct Program {
  std::string line;  // what runs: the path and, for a batch file, the whole line
  bool batch = false;
};

bool IsSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The upper-case copy the search compares: the second byte of a double-byte character is kept.
std::string UpperCase(const char* s) {
  std::string upper;
  for (size_t i = 0; s[i]; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (IsSjisLead(c) && s[i + 1]) {
      upper += s[i];
      upper += s[++i];
    } else {
      upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
  }
  return upper;
}

std::string FirstWord(const std::string& line) { return line.substr(0, line.find(' ')); }

// False when the program is nowhere: the set's folder first, then the current directory and PATH.
bool FindProgram(const char* directory, const char* commandLine, const std::string& word, Program& program) {
  const std::string upper = UpperCase(commandLine);
  program.batch = upper.size() >= 4 && upper.compare(upper.size() - 4, 4, ".BAT") == 0;
  const std::string line = program.batch ? commandLine : FirstWord(commandLine);
  if (DosAccess((std::string(directory) + word).c_str()) == 0) {
    program.line = directory + line;
    return true;
  }
  if (DosFindProgram(word).empty()) return false;
  program.line = line;
  return true;
}

// The program and the words after it, split at runs of spaces, at most kMaxCommandArguments of
// them; stop is where the splitting stopped.
std::vector<std::string> ArgumentVector(const std::string& program, const char* commandLine, size_t& stop) {
  std::vector<std::string> args{program};
  size_t i = std::strcspn(commandLine, " ");
  for (;;) {
    while (commandLine[i] == ' ') ++i;
    if (!commandLine[i] || args.size() > kMaxCommandArguments) break;
    const size_t n = std::strcspn(commandLine + i, " ");
    args.emplace_back(commandLine + i, n);
    i += n;
  }
  stop = i;
  return args;
}

Outcome RunAndWait(const Program& program, const std::vector<std::string>& args) {
  if (program.line.empty()) {
    const int status = DosUserShell();
    return status == kNoTerminal ? Outcome::kNoTerminal : status < 0 ? Outcome::kFailedToStart : Outcome::kRan;
  }
  if (program.batch) return DosSystem(program.line) < 0 ? Outcome::kFailedToStart : Outcome::kRan;
  const std::string path = DosFindProgram(args[0]);
  if (path.empty() || DosExec(path, args) < 0) return Outcome::kFailedToStart;
  // The exit status is the program's own business: the viewer goes on either way.
  return Outcome::kRan;
}

// Without its buffers the viewer cannot go on: the display and the memory go back to DOS. The
// timer and vector 6, taken again a moment ago, go back through the exit actions.
[[noreturn]] void ExitWithoutBuffers() {
  SwitchCrt(0);
  MouseRemove();
  EmsRelease(EmsHandle);
  DosExit(1);
}

Outcome RunGivingBack(const char* directory, const Program& program, const std::vector<std::string>& args,
                      int keepPicture, int useSetDirectory) {
  TimerHookRemove();
  WorkBuffersReleaseAll();
  char current[kRememberedDirectorySize] = "";
  if (useSetDirectory) {
    if (!DosGetCwd(current, sizeof current)) current[0] = '\0';
    ChangeDirectory(directory);
  }
  MouseRemove();
  Int6GuardRemove();
  // The program's text is seen on the PC-98's own screen.
  if (!keepPicture) SwitchCrt(0);

  const Outcome outcome = RunAndWait(program, args);

  if (!keepPicture) SwitchCrt(1);
  Int6GuardInstall();
  MouseReinstall();
  if (useSetDirectory) ChangeDirectory(current);
  if (WorkBuffersAcquire() != 0) ExitWithoutBuffers();
  // The ticks start from zero: the time spent outside does not fire the alarms in a burst.
  TimerHookInstall();
  TimerRun();
  return outcome;
}

}  // namespace

int RunExternalCommand(const char* directory, const char* commandLine, int keepPicture, int useSetDirectory,
                       int reportFailure) {
  // The empty line is the command shell, which DosUserShell starts as the user's own.
  const std::string word = FirstWord(UpperCase(commandLine));
  Program program;
  std::vector<std::string> args;
  size_t stop = std::strlen(commandLine);
  Outcome outcome = Outcome::kNotFound;
  if (!commandLine[0] || FindProgram(directory, commandLine, word, program)) {
    if (commandLine[0] && !program.batch) args = ArgumentVector(program.line, commandLine, stop);
    outcome = RunGivingBack(directory, program, args, keepPicture, useSetDirectory);
  }
  if (reportFailure) {
    switch (outcome) {
      case Outcome::kNotFound: MessageWindow(0, 0, {(word + kNotFound).c_str()}); break;
      case Outcome::kFailedToStart: MessageWindow(0, 0, {kRunFailed}); break;
      case Outcome::kNoTerminal: MessageWindow(0, 0, {kNoTerminalMessage}); break;
      case Outcome::kRan: break;
    }
  }
  return static_cast<int>(stop);
}

void ChangeDirectory(const char* path) {
  const size_t n = std::strlen(path);
  if (n == 0) return;
  // The stand-in's file system is one drive: a drive letter is taken and dropped by the
  // directory change itself.
  std::string copy = path;
  const bool root = n == 1 || copy[n - 2] == ':';
  if (!root && (copy.back() == '\\' || copy.back() == '/')) copy.pop_back();
  DosChdir(copy.c_str());
}
