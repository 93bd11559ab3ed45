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
#include "popup/command_consent.h"
#include "pc98/dos/dos_search.h"
#include "popup/program_consent.h"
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
  // What runs, found before the directory changes and named so that the change does not matter
  // (a folder named relative to the current one would be looked for inside itself): the path of
  // the program, empty when it cannot be started, and the command line with the path in place of
  // its first word, which a batch file runs as it is.
  std::string path;
  std::string line;
  bool batch = false;
  bool shell = false;  // the empty line: the user's command shell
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

// Whether the set's folder holds an ordinary file of this name: a folder of that name is no program,
// and a word with wildcards names none.
bool SetFolderHolds(const char* directory, const std::string& word) {
  if (word.find_first_of("*?") != std::string::npos) return false;
  DosFindData found;
  return DosFindFirst((std::string(directory) + word).c_str(), 0, found) == 0;
}

// A path the search answered, named from the root: the current directory goes before a relative one.
std::string FromTheRoot(const std::string& path) {
  if (path.empty() || path[0] == '\\' || path[0] == '/' || (path.size() >= 2 && path[1] == ':')) return path;
  char current[kRememberedDirectorySize];
  if (!DosGetCwd(current, sizeof current)) return "";
  return std::string(current) + "\\" + path;
}

// False when the program is nowhere: the set's folder first, then the current directory and PATH.
bool FindProgram(const char* directory, const char* commandLine, const std::string& word, Program& program) {
  const std::string upper = UpperCase(commandLine);
  program.batch = upper.size() >= 4 && upper.compare(upper.size() - 4, 4, ".BAT") == 0;
  if (SetFolderHolds(directory, word)) {
    program.path = FromTheRoot(DosFindProgram(directory + FirstWord(commandLine)));
  } else {
    program.path = FromTheRoot(DosFindProgram(word));
    if (program.path.empty()) return false;
  }
  if (!program.path.empty()) program.line = program.path + (commandLine + std::strcspn(commandLine, " "));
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
  if (program.shell) {
    const int status = DosUserShell();
    return status == kNoTerminal ? Outcome::kNoTerminal : status < 0 ? Outcome::kFailedToStart : Outcome::kRan;
  }
  if (program.path.empty()) return Outcome::kFailedToStart;
  if (program.batch) return DosSystem(program.line) < 0 ? Outcome::kFailedToStart : Outcome::kRan;
  if (DosExec(program.path, args) < 0) return Outcome::kFailedToStart;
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

// setsCommand: the set's script wrote the line, so it runs only with the user's consent whatever
// it names; another line asks only when its program came with the set.
int Run(const char* directory, const char* commandLine, int keepPicture, int useSetDirectory, int reportFailure,
        bool setsCommand) {
  if (setsCommand && !ConsentToCommand(commandLine)) return 0;
  // The empty line is the command shell, which DosUserShell starts as the user's own.
  const std::string word = FirstWord(UpperCase(commandLine));
  Program program;
  program.shell = !commandLine[0];
  std::vector<std::string> args;
  size_t stop = std::strlen(commandLine);
  Outcome outcome = Outcome::kNotFound;
  if (program.shell || FindProgram(directory, commandLine, word, program)) {
    if (!program.shell && !setsCommand && !program.path.empty() &&
        !ConsentToProgram(directory, program.path.c_str(), program.line.c_str())) {
      return 0;
    }
    if (!program.shell && !program.batch) args = ArgumentVector(program.path, commandLine, stop);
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

}  // namespace

int RunExternalCommand(const char* directory, const char* commandLine, int keepPicture, int useSetDirectory,
                       int reportFailure) {
  return Run(directory, commandLine, keepPicture, useSetDirectory, reportFailure, false);
}

int RunScriptCommand(const char* directory, const char* commandLine, int keepPicture) {
  return Run(directory, commandLine, keepPicture, 1, 0, true);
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
