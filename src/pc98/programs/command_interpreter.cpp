#include "pc98/programs/command_interpreter.h"

#include <strings.h>
#include <unistd.h>

#include <climits>

#include "pc98/machine/dos_alias.h"
#include "pc98/machine/machine.h"
#include "pc98/dos/dos_console.h"
#include "pc98/programs/dos_exec.h"
#include "pc98/dos/dos_file.h"
#include "pc98/programs/dos_program_search.h"

namespace {

constexpr int kLineSize = 256;
constexpr int kNotRun = 1;
constexpr uint8_t kEnter = 13, kBackspace = 8;

// Internal commands of DOS that this interpreter leaves out: a batch line with one is skipped.
constexpr const char* kMissingCommands[] = {
    "BREAK", "CALL", "CHCP", "COPY", "CTTY", "DATE", "DEL", "DIR", "ERASE", "FOR", "GOTO", "IF",
    "LH", "LOADHIGH", "MD", "MKDIR", "PATH", "PROMPT", "RD", "REN", "RENAME", "RMDIR", "SET",
    "SHIFT", "TIME", "TYPE", "VER", "VERIFY", "VOL"};

using Interpreter = CommandInterpreterState;

Interpreter& State() { return TheMachine().process.interpreter; }

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(word), word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool Is(const std::string& word, const char* command) { return strcasecmp(word.c_str(), command) == 0; }

std::string Rest(const std::string& line, const std::string& first) {
  size_t at = line.find(first) + first.size();
  if (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return line.substr(at);
}

std::string CurrentDirectory() {
  char path[PATH_MAX];
  return getcwd(path, sizeof path) ? DosAliasPath(path) : "";
}

int RunBatchFile(const std::string& path);

int RunProgram(const std::vector<std::string>& words) {
  std::string program = DosFindProgram(words[0]);
  if (program.empty()) {
    DosPrintf(DosStdout(), "Bad command or file name\n");
    return kNotRun;
  }
  if (program.size() >= 4 && strcasecmp(program.c_str() + program.size() - 4, ".BAT") == 0) {
    int status = RunBatchFile(program);
    State().batchChained = true;
    return status;
  }
  std::vector<std::string> args = words;
  args[0] = program;
  int status = DosExec(program, args);
  if (status < 0) {
    DosPrintf(DosStdout(), "Cannot execute %s\n", program.c_str());
    return kNotRun;
  }
  return status;
}

// "ECHO" tells the state, "ECHO ON" and "ECHO OFF" set it, "ECHO text" prints the text as written,
// and "ECHO." prints what follows the dot, an empty line when nothing does.
void Echo(const std::string& line, const std::string& first) {
  std::string text = Rest(line, first);
  if (first.size() > 4) {
    text = first.substr(5) + (text.empty() ? "" : " " + text);
    DosPrintf(DosStdout(), "%s\n", text.c_str());
  } else if (text.empty()) {
    DosPrintf(DosStdout(), "ECHO is %s\n", State().echo ? "on" : "off");
  } else if (Is(text, "OFF") || Is(text, "ON")) {
    State().echo = Is(text, "ON");
  } else {
    DosPrintf(DosStdout(), "%s\n", text.c_str());
  }
}

void ChangeDirectory(const std::string& target) {
  if (target.empty()) {
    DosPrintf(DosStdout(), "%s\n", CurrentDirectory().c_str());
  } else if (DosChdir(target.c_str()) != 0) {
    DosPrintf(DosStdout(), "Invalid directory\n");
  }
}

void Pause() {
  DosPrintf(DosStdout(), "Press any key to continue . . .");
  DosGetch();
  DosPrintf(DosStdout(), "\n");
}

int RunBatchFile(const std::string& path) {
  DosFile* file = DosOpen(path.c_str(), "r");
  if (!file) {
    DosPrintf(DosStdout(), "Batch file missing\n");
    return kNotRun;
  }
  Interpreter saved = State();
  State().batchChained = false;
  int status = 0;
  char line[kLineSize];
  while (!State().batchChained && DosGets(line, sizeof line, file)) {
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    bool hidden = !text.empty() && text[0] == '@';
    if (hidden) text.erase(0, 1);
    if (State().echo && !hidden && !Words(text).empty())
      DosPrintf(DosStdout(), "%s>%s\n", CurrentDirectory().c_str(), text.c_str());
    status = RunCommandLine(text);
  }
  DosClose(file);
  State() = saved;
  return status;
}

int Interactive() {
  for (;;) {
    DosPrintf(DosStdout(), "%s>", CurrentDirectory().c_str());
    std::string line;
    for (int key; (key = DosGetch()) != kEnter;) {
      if (key == kBackspace) {
        if (!line.empty()) line.pop_back(), DosPrintf(DosStdout(), "\b \b");
      } else if (key >= ' ') {
        line += static_cast<char>(key);
        DosPrintf(DosStdout(), "%c", key);
      }
    }
    DosPrintf(DosStdout(), "\n");
    std::vector<std::string> words = Words(line);
    if (!words.empty() && Is(words[0], "EXIT")) return 0;
    RunCommandLine(line);
  }
}

}  // namespace

int RunCommandLine(const std::string& line) {
  std::vector<std::string> words = Words(line);
  if (words.empty()) return 0;
  const std::string& first = words[0];
  if (Is(first, "REM")) return 0;
  if (line.find_first_of("|<>") != std::string::npos) {
    DosPrintf(DosStdout(), "Pipes and redirection are not supported here; skipped: %s\n", line.c_str());
    return kNotRun;
  }
  if (Is(first, "ECHO") || (first.size() > 4 && strncasecmp(first.c_str(), "ECHO.", 5) == 0)) {
    Echo(line, first);
    return 0;
  }
  if (Is(first, "CD") || Is(first, "CHDIR")) {
    ChangeDirectory(Rest(line, first));
    return 0;
  }
  if (first.size() > 2 && strncasecmp(first.c_str(), "CD", 2) == 0 && (first[2] == '.' || first[2] == '\\')) {
    ChangeDirectory(first.substr(2));
    return 0;
  }
  if (Is(first, "CLS")) {
    DosPrintf(DosStdout(), "\x1b[2J");
    return 0;
  }
  if (Is(first, "PAUSE")) {
    Pause();
    return 0;
  }
  for (const char* missing : kMissingCommands) {
    if (Is(first, missing)) {
      DosPrintf(DosStdout(), "%s is not a command of this interpreter; skipped\n", missing);
      return kNotRun;
    }
  }
  return RunProgram(words);
}

int CommandInterpreterMain(const std::vector<std::string>& args) {
  // Each interpreter is a process of its own: it starts with ECHO on, and the one that started it
  // (a batch line's COMMAND /C) gets its own state back.
  const Interpreter parent = State();
  State() = Interpreter{};
  int status;
  if (args.size() >= 2 && Is(args[1], "/C")) {
    std::string line;
    for (size_t i = 2; i < args.size(); ++i) line += (i > 2 ? " " : "") + args[i];
    status = RunCommandLine(line);
  } else {
    status = Interactive();
  }
  State() = parent;
  return status;
}
