// The option files, beside the program and the user's own: where they are looked for, in which
// order they count, and how their lines are read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "run/arguments.h"

#include "startup/options.h"
#include "support/printable.h"
#include "support/program_harness.h"

namespace {

struct PathCase {
  std::string program;
  std::string expected;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << Printable(c.program) << " gives " << Printable(c.expected); }

class OptionFilePathCases : public testing::TestWithParam<PathCase> {};

TEST_P(OptionFilePathCases, ReplaceTheFileNameFromItsFirstDot) {
  char path[kOptionPathSize];
  ASSERT_EQ(OptionFilePath(GetParam().program.c_str(), path), 0);
  EXPECT_STREQ(path, GetParam().expected.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, OptionFilePathCases,
    testing::Values(PathCase{"C:\\TOOLS.V15\\VIEW.EXE", "C:\\TOOLS.V15\\VIEW.CFG"},
                    PathCase{"A:\\BIN\\MODAVU.EXE", "A:\\BIN\\MODAVU.CFG"},
                    PathCase{"VIEW.OLD.EXE", "VIEW.CFG"},
                    // A host executable has no extension at all.
                    PathCase{"/usr/local/bin/modavu", "/usr/local/bin/modavu.CFG"},
                    PathCase{"/home/u/.local/bin/modavu", "/home/u/.local/bin/modavu.CFG"},
                    PathCase{"/opt/modavu-0.1/bin/modavu", "/opt/modavu-0.1/bin/modavu.CFG"},
                    // 0x5C as the second byte of a Shift-JIS character is no separator.
                    PathCase{"C:\\BIN\\V.\x95\x5CW", "C:\\BIN\\V.CFG"},
                    PathCase{std::string(123, 'p'), std::string(123, 'p') + ".CFG"}));

TEST(OptionFilePath, RefusesAPathThatDoesNotFit) {
  char path[kOptionPathSize];
  EXPECT_EQ(OptionFilePath(std::string(124, 'p').c_str(), path), 1);
  EXPECT_EQ(OptionFilePath((std::string(200, 'p') + ".EXE").c_str(), path), 1);
}

// Runs ReadOptionFile for a program VIEW.EXE in a fresh directory that holds VIEW.CFG.
class OptionFile : public testing::Test {
 protected:
  void SetUp() override {
    machine_ = &FreshMachine();
    ViewerFlags = kViewerFlagsAtStart;
    WorkDirectory[0] = '\0';
    // A relative program path, so that no "." in the temporary directory's own path gets in the way.
    std::filesystem::current_path(dir_.path());
  }
  void Read(const std::string& content) {
    dir_.Write("VIEW.CFG", content);
    ReadOptionFile("VIEW.EXE");
  }
  std::string Out() const { return machine_->console.Output(1); }

  TempDir dir_;
  Machine* machine_ = nullptr;
};

TEST_F(OptionFile, TwoLinesWithAComment) {
  Read("/c /l ;comment /x\r\n-t\r\n");
  EXPECT_EQ(ViewerFlags, kViewerFlagsAtStart | 0x0007);
}

TEST_F(OptionFile, WordsThatAreNotOptionsArePassedOver) {
  Read("foo /c bar\r\nbaz\r\n   \r\n\r\n/l;tail\r\n; /x\r\n");
  EXPECT_EQ(ViewerFlags, kViewerFlagsAtStart | 0x0003);
}

TEST_F(OptionFile, UsageTextDoesNotStopTheReading) {
  Read("/?\n/c\n");
  EXPECT_NE(Out().find("Usage: MODAVU"), std::string::npos);
  EXPECT_EQ(ViewerFlags, kViewerFlagsAtStart | 0x0001);
}

TEST_F(OptionFile, OverLongWordsAndLines) {
  // The 80th character of a word ends it; a "/" further inside that word starts no option. A line
  // longer than 127 characters is read in pieces, and the piece that starts inside a word skips it.
  std::string longWord = "/w" + std::string(85, 'a') + "/x";
  std::string longLine = "/t" + std::string(150, ' ') + "/l" + std::string(200, 'q') + " /c";
  Read(longWord + " /s\r\n" + longLine + "\r\n");
  EXPECT_EQ(WorkDirectory, std::string(70, 'A'));
  EXPECT_EQ(ViewerFlags, kViewerFlagsAtStart | 0x0001 | 0x0002 | 0x0004 | 0x0080);
}

TEST_F(OptionFile, BinaryGarbageEndsAndLaterLinesStillCount) {
  std::string garbage;
  uint32_t x = 12345;
  for (int i = 0; i < 4000; ++i) {
    x = x * 1103515245u + 12345u;
    char c = static_cast<char>(x >> 24);
    garbage += c == 0x1A ? 'z' : c;  // ^Z would end a text file early
  }
  Read(garbage + "\n/c\n");
  EXPECT_TRUE(ViewerFlags & 0x0001);
}

TEST_F(OptionFile, AMissingFileChangesNothing) {
  ReadOptionFile("NONE.EXE");
  EXPECT_EQ(ViewerFlags, kViewerFlagsAtStart);
  EXPECT_EQ(Out(), "");
}

// Which option files count and in which order: the file beside the program, the user's own file,
// then the command line. Each file and the command line pick a display mode (/m), so the mode left
// says who came last; flags that only one of them sets show that each was read.
struct LocationCase {
  std::string what;
  std::string program;                       // inside the test's folder
  std::map<std::string, std::string> files;  // inside the test's folder: name, content
  // Unset when empty; a value beginning with "/" is inside the test's folder, any other is taken
  // as it stands.
  std::string xdgConfigHome, home;
  std::vector<std::string> commandLine;
  int16_t mode;
  uint16_t flags;  // beyond the flags at start
};

void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.what; }

class OptionFileLocations : public testing::TestWithParam<LocationCase> {};

TEST_P(OptionFileLocations, LaterFilesAndTheCommandLineWin) {
  const LocationCase& c = GetParam();
  TempDir dir;
  std::filesystem::current_path(dir.path());
  for (const auto& [name, content] : c.files) {
    std::filesystem::create_directories(std::filesystem::path(dir.File(name)).parent_path());
    dir.Write(name, content);
  }
  Machine& machine = FreshMachine();
  auto setEnv = [&](const char* name, const std::string& value) {
    machine.process.environment.erase(name);
    if (!value.empty()) machine.process.environment[name] = value[0] == '/' ? dir.path() + value : value;
  };
  setEnv("XDG_CONFIG_HOME", c.xdgConfigHome);
  setEnv("HOME", c.home);
  ViewerFlags = kViewerFlagsAtStart;
  RequestedMode = -1;

  std::vector<std::string> words = {dir.File(c.program)};
  words.insert(words.end(), c.commandLine.begin(), c.commandLine.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  ASSERT_EQ(ProcessArguments(static_cast<int>(argv.size()), argv.data()), 0);
  EXPECT_EQ(RequestedMode, c.mode);
  EXPECT_EQ(ViewerFlags, kViewerFlagsAtStart | c.flags);
}

const char kUserFile[] = "cfg/modavu/modavu.cfg";
const char kHomeFile[] = "home/.config/modavu/modavu.cfg";

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionFileLocations,
    testing::Values(
        LocationCase{"a dot in a folder of the program's path",
                     "opt/modavu-0.1/bin/modavu",
                     {{"opt/modavu-0.1/bin/modavu.cfg", "/m=11 /c"}, {"opt/modavu-0.CFG", "/m=99 /t"}},
                     "", "", {}, 0x11, kFlagKeepCrt},
        LocationCase{"a folder name that begins with a dot",
                     "home/.local/bin/modavu",
                     {{"home/.local/bin/MODAVU.CFG", "/m=12"}, {"home/.CFG", "/m=99 /t"}},
                     "", "/home", {}, 0x12, 0},
        LocationCase{"the user's file after the file beside the program",
                     "bin/modavu",
                     {{"bin/modavu.cfg", "/m=11 /c"}, {kUserFile, "/m=22 /l"}},
                     "/cfg", "/home", {}, 0x22, kFlagKeepCrt | kFlagScrollNeedsLeft},
        LocationCase{"XDG_CONFIG_HOME before HOME",
                     "bin/modavu",
                     {{kUserFile, "/m=22"}, {kHomeFile, "/m=33 /t"}},
                     "/cfg", "/home", {}, 0x22, 0},
        LocationCase{"HOME's .config when XDG_CONFIG_HOME is not set",
                     "bin/modavu",
                     {{"bin/modavu.cfg", "/m=11"}, {kUserFile, "/m=22 /t"}, {kHomeFile, "/m=33 /l"}},
                     "", "/home", {}, 0x33, kFlagScrollNeedsLeft},
        LocationCase{"a relative XDG_CONFIG_HOME is passed over",
                     "bin/modavu",
                     {{kUserFile, "/m=22 /t"}, {kHomeFile, "/m=33"}},
                     "cfg", "/home", {}, 0x33, 0},
        LocationCase{"the command line after both files",
                     "bin/modavu",
                     {{"bin/modavu.cfg", "/m=11 /c"}, {kUserFile, "/m=22 /l"}},
                     "/cfg", "", {"/m=44"}, 0x44, kFlagKeepCrt | kFlagScrollNeedsLeft},
        LocationCase{"no user folder at all",
                     "bin/modavu",
                     {{"bin/modavu.cfg", "/m=11"}, {kHomeFile, "/m=33 /t"}},
                     "", "", {}, 0x11, 0}));

}  // namespace
