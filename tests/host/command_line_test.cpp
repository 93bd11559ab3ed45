// modavu's own command line as a user meets it: host options that take no value, the help text,
// a run with no display to open, the words that give consent to a set's commands and the names
// that must not, and --open as a launcher uses it; each run in a process of its own.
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
#include "host/small_set.h"
#include "kisswriter/lzh_writer.h"
#include "support/program_harness.h"

namespace {

namespace kw = kisswriter;

// Runs modavu as a child process and checks its exit status and the text it wrote. Each test makes
// its own temporary directory, which serves as the run's working directory and holds its two
// output files. RunModavu starts the child, waits for it and reads both files back into an
// Outcome. The tests compare the whole text where nothing more may be printed and search for
// fragments elsewhere.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// Far longer than any of these runs takes: a run still going then hangs, and is ended.
constexpr auto kRunDeadline = std::chrono::seconds(30);

// modavu with these arguments in directory, with DISPLAY set to display (unset when empty) and
// neither WAYLAND_DISPLAY nor SDL_VIDEODRIVER. More variables ("NAME=value") may be given in
// extra. A run that does not end by the deadline is killed and has status -1.
Outcome RunModavu(const std::vector<std::string>& args, const TempDir& directory, const std::string& display = "",
                  std::vector<std::string> extra = {}) {
  if (!display.empty()) extra.push_back("DISPLAY=" + display);
  const std::string out = directory.File("out.txt"), err = directory.File("err.txt");
  const pid_t pid =
      SpawnModavu(args, directory.path(), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_CONFIG_HOME", "TMP"},
                  extra, out, err);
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
  // The line break and spaces are part of the check: ems= must open the line after --machine, six
  // spaces in.
  EXPECT_NE(run.out.find("  --machine KEY=VALUE,.. change the stand-in machine:\n      ems=0|1 "), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\n      archivers=0|1 "), std::string::npos);
  EXPECT_NE(run.out.find("\n  --scale N "), std::string::npos) << "the host options go on at their own indent";
  EXPECT_NE(run.out.find("/memspeed= (the board's memory clock) changes nothing"), std::string::npos);
}

TEST(CommandLine, UsageWithoutADisplayPrintsTheUsageAndSaysNothingOfAPicture) {
  TempDir dir;
  const Outcome run = RunModavu({"/?"}, dir);
  // Equality, not a search, so one further line on standard error fails the test.
  EXPECT_EQ(run.err, "modavu: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); the run goes on headless\n");
  EXPECT_NE(run.out.find("Usage: MODAVU"), std::string::npos) << run.out;
  EXPECT_FALSE(std::filesystem::exists(dir.File("modavu-screenshot.png")));
}

TEST(CommandLine, ADisplayThatCannotBeOpenedIsNamed) {
  TempDir dir;
  const Outcome run = RunModavu({"/?"}, dir, ":9731");
  // rfind from position 0 matches only at the start of the text; the reason in the brackets is
  // left unchecked.
  EXPECT_EQ(run.err.rfind("modavu: cannot open the display :9731 (DISPLAY) (", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("); the run goes on headless\n"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("screenshot"), std::string::npos) << run.err;
}

namespace {

// A set whose BEGIN asks to run a command; its configuration under the name given.
kw::KissSet AskingSet(const std::string& cnfName) {
  kw::KissSet set = SmallSet(cnfName, 448);
  set.cnf.Fkiss("EventHandler");
  set.cnf.Fkiss("begin() shell(\"ECHO HI\")");
  return set;
}

// Where the set lies and what else the folder holds, the words modavu is given after
// "--headless --screenshot shot.png", and whether the set's command runs: only the user's own /x
// (on the command line, or in the user's option file) is consent; a headless run without a
// script answers the question no.
struct ConsentCase {
  std::string cnfName;                // the set's configuration in the folder
  std::string archive;                // or, when not empty, in an archive of this name
  std::vector<std::string> entries;   // empty files beside it; a name ending in "/" is a folder
  std::vector<std::string> args;
  std::string userOptions;            // the user's option file
  bool runs;
};

void PrintTo(const ConsentCase& c, std::ostream* os) {
  *os << (c.archive.empty() ? c.cnfName : c.archive + ":" + c.cnfName);
  for (const std::string& e : c.entries) *os << " [" << e << "]";
  for (const std::string& a : c.args) *os << " '" << a << "'";
  if (!c.userOptions.empty()) *os << " with " << c.userOptions << " in the option file";
}

class ConsentWords : public testing::TestWithParam<ConsentCase> {};

TEST_P(ConsentWords, OnlyTheUsersOwnWordsRunTheSetsCommand) {
  const ConsentCase& c = GetParam();
  TempDir dir, tmp, config;
  if (c.archive.empty()) {
    ASSERT_TRUE(kw::WriteSet(dir.path(), AskingSet(c.cnfName)));
  } else {
    TempDir staging;
    ASSERT_TRUE(kw::WriteSet(staging.path(), AskingSet(c.cnfName)));
    std::vector<kw::LzhMember> members;
    for (const auto& e : std::filesystem::directory_iterator(staging.path())) {
      const std::string data = ReadWholeFile(e.path().string());
      members.push_back({.name = e.path().filename().string(), .data = kw::Bytes(data.begin(), data.end())});
    }
    ASSERT_TRUE(kw::WriteBytes(dir.File(c.archive), kw::EncodeLzh(members)));
  }
  for (const std::string& e : c.entries) {
    if (e.back() == '/') std::filesystem::create_directory(dir.File(e));
    else dir.Write(e, "");
  }
  std::filesystem::create_directory(config.File("modavu"));
  config.Write("modavu/modavu.cfg", c.userOptions + "\n");
  std::vector<std::string> args = {"--headless", "--screenshot", "shot.png"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const Outcome run = RunModavu(args, dir, "", {"XDG_CONFIG_HOME=" + config.path(), "TMP=" + tmp.path()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Used Cells"), std::string::npos) << "the set was shown\n" << run.out << run.err;
  EXPECT_EQ(run.out.find("ECHO HI") != std::string::npos, c.runs) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentWords,
    testing::Values(
        // "modavu *.cnf" in a folder that holds an empty "-x.cnf" beside the set.
        ConsentCase{"FK.CNF", "", {"-x.cnf"}, {"-x.cnf", "FK.CNF"}, "", false},
        ConsentCase{"FK.CNF", "", {"-x.cnf/"}, {"-x.cnf", "FK.CNF"}, "", false},
        // The set's own configuration or archive named like the option.
        ConsentCase{"-x.cnf", "", {}, {"-x.cnf"}, "", false},
        ConsentCase{"-x.cnf", "", {}, {"-X.CNF"}, "", false},
        ConsentCase{"FK.CNF", "-X.LZH", {}, {"-X.LZH"}, "", false},
        ConsentCase{"--x.cnf", "", {}, {"--x.cnf"}, "", false},
        // After "--" a word is a file, for the host and for the viewer.
        ConsentCase{"-x.cnf", "", {}, {"--", "-x"}, "", false},
        ConsentCase{"-x.cnf", "", {}, {"--open", "-x.cnf"}, "", false},
        // The user's own /x is consent, wherever the user gave it.
        ConsentCase{"FK.CNF", "", {}, {"/x", "FK.CNF"}, "", true},
        ConsentCase{"FK.CNF", "", {}, {"/x", "--", "FK.CNF"}, "", true},
        ConsentCase{"FK.CNF", "", {}, {"FK.CNF"}, "/x", true}));

TEST(CommandLine, OpenRunsInTheFilesFolderOnItsAbsolutePath) {
  TempDir dir;
  const std::string folder = dir.File("it's a \"set\"");
  ASSERT_TRUE(kw::WriteSet(folder, AskingSet("-x.cnf")));
  std::filesystem::create_directory(dir.File("elsewhere"));
  // From the folder above, by a relative path, with no display: the screenshot made for want of
  // one is left in the folder the run started in.
  const Outcome run = RunModavu({"--open", "it's a \"set\"/-x.cnf"}, dir, "",
                                {"XDG_CONFIG_HOME=" + dir.File("elsewhere")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("modavu: screenshot written to " + folder + "/modavu-screenshot.png"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.out.find("ECHO HI"), std::string::npos) << run.out;
}

TEST(CommandLine, OpenTakesOneFileThatIsThere) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--open"}, "modavu: --open needs a value\n"},
      {{"--open="}, "modavu: --open needs a value\n"},
      {{"--open", "a.cnf", "--open", "b.cnf"}, "modavu: --open takes one file\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunModavu(c.args, dir);
    EXPECT_EQ(run.status, 2) << c.args.back();
    EXPECT_EQ(run.err, c.err);
  }
  const Outcome run = RunModavu({"--open", "nowhere/a.cnf"}, dir);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.rfind("modavu: cannot change into " + dir.File("nowhere") + ": ", 0), 0u) << run.err;
}

}  // namespace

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

namespace {

// A set whose version handlers say which codes the run announced.
kw::KissSet VersionSet() {
  kw::KissSet set = SmallSet("FK.CNF", 448);
  set.cnf.Fkiss("EventHandler");
  for (int code = 0; code <= 6; ++code) {
    set.cnf.Fkiss("version(" + std::to_string(code) + ") debug(\"version " + std::to_string(code) + "\")");
  }
  return set;
}

struct LevelCase {
  std::vector<std::string> words;
  int status;
  std::string said;  // the version lines on standard output, or the message on standard error
};

void PrintTo(const LevelCase& c, std::ostream* os) {
  for (const std::string& w : c.words) *os << " '" << w << "'";
}

class LevelWords : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelWords, ChooseTheLevelTheSetsScriptRunsAt) {
  const LevelCase& c = GetParam();
  TempDir dir, tmp;
  ASSERT_TRUE(kw::WriteSet(dir.path(), VersionSet()));
  std::vector<std::string> args = {"--headless", "--screenshot", "shot.png"};
  args.insert(args.end(), c.words.begin(), c.words.end());
  args.push_back("FK.CNF");
  const Outcome run = RunModavu(args, dir, "", {"TMP=" + tmp.path()});
  EXPECT_EQ(run.status, c.status) << run.err;
  if (c.status != 0) {
    EXPECT_EQ(run.err, c.said);
    return;
  }
  std::string versions;
  for (size_t at = run.out.find("version "); at != std::string::npos; at = run.out.find("version ", at + 1)) {
    versions += run.out.substr(at, run.out.find('\n', at) - at + 1);
  }
  EXPECT_EQ(versions, c.said) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelWords,
    testing::Values(LevelCase{{}, 0, "version 0\nversion 1\nversion 2\nversion 3\nversion 4\nversion 5\n"},
                    LevelCase{{"--fkiss-level=2.1"}, 0, "version 0\nversion 1\nversion 2\nversion 3\n"},
                    LevelCase{{"--fkiss-level", "2"}, 0, "version 0\nversion 1\nversion 2\n"},
                    LevelCase{{"--fkiss-level=1"}, 0, ""},
                    LevelCase{{"--fkiss-level=2", "--fkiss-level=1"}, 0, ""},
                    LevelCase{{"--fkiss-level=3"}, 0, "version 0\nversion 1\nversion 2\nversion 3\nversion 4\n"},
                    LevelCase{{"--fkiss-level=4"}, 0,
                              "version 0\nversion 1\nversion 2\nversion 3\nversion 4\nversion 5\n"},
                    LevelCase{{"--fkiss-level=5"}, 2, "modavu: --fkiss-level takes 1, 2, 2.1, 3 or 4\n"},
                    LevelCase{{"--fkiss-level=2.0"}, 2, "modavu: --fkiss-level takes 1, 2, 2.1, 3 or 4\n"},
                    // The word after it is its value, even the set's name.
                    LevelCase{{"--fkiss-level"}, 2, "modavu: --fkiss-level takes 1, 2, 2.1, 3 or 4\n"}));

}  // namespace
