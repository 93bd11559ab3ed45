// modavu's own command line as a user meets it: host options that take no value, the help text,
// and a run with no display to open, in a process of its own.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

#include "host/modavu_process.h"
#include "support/program_harness.h"

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Far longer than any of these runs takes: a run still going then hangs, and is ended.
constexpr auto kRunDeadline = std::chrono::seconds(30);

// modavu with these arguments in directory, with DISPLAY set to display (unset when empty) and
// neither WAYLAND_DISPLAY nor SDL_VIDEODRIVER. A run that does not end by the deadline is killed
// and has status -1.
Outcome RunModavu(const std::vector<std::string>& args, const TempDir& directory, const std::string& display = "") {
  std::vector<std::string> extra;
  if (!display.empty()) extra.push_back("DISPLAY=" + display);
  const std::string out = directory.File("out.txt"), err = directory.File("err.txt");
  const pid_t pid =
      SpawnModavu(args, directory.path(), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, extra, out, err);
  Outcome outcome;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + kRunDeadline;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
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

// A script that is no file ends the run at once with the host's usage status, before anything
// else: a device does not fill the memory, a pipe does not wait for a writer.
TEST(CommandLine, AScriptThatIsNoFileIsRefused) {
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
  for (const std::string& script : {std::string("/dev/zero"), dir.File("pipe")}) {
    const Outcome run = RunModavu({"--script", script, "/?"}, dir);
    EXPECT_EQ(run.status, 2) << script;
    EXPECT_EQ(run.err, "modavu: the script " + script + " is not a file\n");
    EXPECT_EQ(run.out, "") << script;
  }
}
