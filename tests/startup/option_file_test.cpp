// The option file beside the program: where it is looked for and how its lines are read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

TEST_P(OptionFilePathCases, ReplaceEverythingFromTheFirstDot) {
  char path[kOptionPathSize];
  ASSERT_EQ(OptionFilePath(GetParam().program.c_str(), path), 0);
  EXPECT_STREQ(path, GetParam().expected.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, OptionFilePathCases,
    testing::Values(PathCase{"C:\\TOOLS.V15\\VIEW.EXE", "C:\\TOOLS.CFG"},
                    PathCase{"A:\\BIN\\MODAVU.EXE", "A:\\BIN\\MODAVU.CFG"},
                    // A host executable has no extension at all.
                    PathCase{"/usr/local/bin/modavu", "/usr/local/bin/modavu.CFG"},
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

}  // namespace
