// modavu's own command line as a user meets it: host options that take no value, the help text,
// and a run with no display to open, in a process of its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_harness.h"

extern char** environ;

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

// modavu with these arguments in directory, with DISPLAY set to display (unset when empty) and
// neither WAYLAND_DISPLAY nor SDL_VIDEODRIVER.
Outcome RunModavu(const std::vector<std::string>& args, const TempDir& directory, const std::string& display = "") {
  std::vector<std::string> words = {MODAVU_BINARY};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("DISPLAY=", 0) && entry.rfind("WAYLAND_DISPLAY=", 0) && entry.rfind("SDL_VIDEODRIVER=", 0))
      env.push_back(entry);
  }
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string out = directory.File("out.txt"), err = directory.File("err.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, directory.path().c_str());
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  Outcome outcome;
  EXPECT_EQ(posix_spawn(&pid, MODAVU_BINARY, &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.out = ReadWholeFile(out);
  outcome.err = ReadWholeFile(err);
  return outcome;
}

}  // namespace

TEST(CommandLine, HostOptionsWithoutValuesRejectAValue) {
  TempDir dir;
  for (std::string option : {"--fullscreen", "--headless", "--help", "--version"}) {
    const Outcome run = RunModavu({option + "=1", "/?"}, dir);
    EXPECT_EQ(run.status, 2) << option;
    EXPECT_EQ(run.err, "modavu: " + option + " takes no value\n");
    EXPECT_EQ(run.out, "") << option;
  }
}

TEST(CommandLine, HelpPutsTheMachineKeysUnderTheirOptionAndSaysWhatTheStandInIgnores) {
  TempDir dir;
  const Outcome run = RunModavu({"--help"}, dir);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("  --machine KEY=VALUE,.. change the stand-in machine:\n      ems=0|1 "), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\n      archivers=0|1 "), std::string::npos);
  EXPECT_NE(run.out.find("\n  --scale N "), std::string::npos) << "the host options go on at their own indent";
  EXPECT_NE(run.out.find("/memspeed= (the board's memory clock) changes nothing"), std::string::npos);
}

TEST(CommandLine, UsageWithoutADisplayPrintsTheUsageAndSaysNothingOfAPicture) {
  TempDir dir;
  const Outcome run = RunModavu({"/?"}, dir);
  EXPECT_EQ(run.err, "modavu: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); the run goes on headless\n");
  EXPECT_NE(run.out.find("Usage: MODAVU"), std::string::npos) << run.out;
  EXPECT_FALSE(std::filesystem::exists(dir.File("modavu-screenshot.png")));
}

TEST(CommandLine, ADisplayThatCannotBeOpenedIsNamed) {
  TempDir dir;
  const Outcome run = RunModavu({"/?"}, dir, ":9731");
  EXPECT_EQ(run.err.rfind("modavu: cannot open the display :9731 (DISPLAY) (", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("); the run goes on headless\n"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("screenshot"), std::string::npos) << run.err;
}
