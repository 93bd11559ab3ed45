// Test helpers: a fresh machine per test, the whole program run in-process with its console
// captured, temporary directories, and the real sets that may sit beside the project.
#pragma once

#include <string>
#include <vector>

#include "pc98/machine/machine.h"
#include "pc98/core/profile.h"

struct ProgramResult {
  int status = -1;
  std::string out;  // standard output, UTF-8
  std::string err;  // standard error, UTF-8
};

// A new machine with the console captured instead of echoed.
Machine& FreshMachine(const Profile& profile = {});

// Runs the program with these arguments (its own path is put first) on the current machine.
// Keys already typed ahead stay; when there are none, an ESC is typed, so that a run that reaches
// the viewer leaves it at once.
ProgramResult RunOnMachine(const std::vector<std::string>& args);
// FreshMachine(profile), then RunOnMachine.
ProgramResult RunProgramWith(const std::vector<std::string>& args, const Profile& profile = {});
// The program as modavu runs it, on a fresh machine, with no keys typed ahead: all input comes
// from the front-end.
ProgramResult RunHeadless(HostLink& link, const std::vector<std::string>& args, const Profile& profile = {});

// EMS started and the pixel store's handle taken, as start-up leaves them before the first cel.
bool StartPixelStore();

// Forgets the set tables of an earlier machine: their memory went with it.
void ForgetSetTables();

// A directory under the system's temporary directory, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string File(const std::string& name) const;
  void Write(const std::string& name, const std::string& content) const;

 private:
  std::string path_;
};

std::string ReadWholeFile(const std::string& path);

// The folder of real sets made by others, or an empty string when it is absent.
std::string KissSetsDir();

// GoogleTest skip for tests that need ../shared/kiss-sets.
#define SKIP_WITHOUT_KISS_SETS()                                      \
  do {                                                                \
    if (KissSetsDir().empty()) GTEST_SKIP() << "no kiss-sets folder"; \
  } while (0)
