// The command line's file arguments and the search for the configuration to load.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "set/set_data.h"
#include "run/arguments.h"
#include "startup/options.h"
#include "support/program_harness.h"

namespace {

// ProcessArguments as the program runs it, from inside a directory holding the given files.
struct DiscoveryCase {
  std::vector<std::string> files;
  std::vector<std::string> arguments;
  std::string directory;
  std::string fileName;
};

void PrintTo(const DiscoveryCase& c, std::ostream* os) {
  if (c.files.empty()) *os << "among no files";
  for (size_t i = 0; i < c.files.size(); ++i) *os << (i ? " " : "among ") << c.files[i];
  if (c.arguments.empty()) *os << " no arguments";
  for (const std::string& a : c.arguments) *os << " '" << a << "'";
}

int RunArguments(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "/nowhere/modavu");
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  return ProcessArguments(static_cast<int>(argv.size()), argv.data());
}

class Discovery : public testing::TestWithParam<DiscoveryCase> {};

TEST_P(Discovery, NamesTheConfiguration) {
  FreshMachine();
  TempDir dir;
  for (const std::string& f : GetParam().files) {
    std::filesystem::create_directories(std::filesystem::path(dir.File(f)).parent_path());
    dir.Write(f, "(448,320)\r\n");
  }
  std::filesystem::current_path(dir.path());
  ASSERT_EQ(RunArguments(GetParam().arguments), 0);
  EXPECT_STREQ(CnfDirectory, GetParam().directory.c_str());
  EXPECT_STREQ(CnfFileName, GetParam().fileName.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Discovery,
    testing::Values(
        DiscoveryCase{{"kiss.cnf", "a.cnf"}, {}, "", "kiss.cnf"},
        // The name as the directory search gives it, the extension as written here.
        DiscoveryCase{{"B.CNF"}, {}, "", "B.cnf"},
        DiscoveryCase{{"A.CNF", "C.CNF"}, {}, "", "A.cnf"},
        DiscoveryCase{{"readme.txt"}, {}, "", ""},
        DiscoveryCase{{"DOLL.CNF"}, {"doll"}, "", "doll.cnf"},
        DiscoveryCase{{"DOLL.CNF"}, {"doll.*"}, "", "doll.cnf"},
        DiscoveryCase{{"DOLL.CNF"}, {"doll.c?f"}, "", "doll.cnf"},
        DiscoveryCase{{}, {"doll.cnf"}, "", "doll.CNF"},
        DiscoveryCase{{"A.CNF", "D2.CNF", "D1.CNF"}, {"d*"}, "", "D1.cnf"},
        DiscoveryCase{{"A.CNF"}, {"z*"}, "", "z*.cnf"},
        DiscoveryCase{{"KISS.CFG", "A.CFG"}, {".cfg"}, "", "kiss.CFG"},
        DiscoveryCase{{"B.CFG", "A.CFG"}, {".cfg"}, "", "A.CFG"},
        DiscoveryCase{{"KISS.CNF"}, {".cfg"}, "", ".CFG"},
        // The directory of a named configuration is searched, not the current one.
        DiscoveryCase{{"KISS.CNF", "sub/DOLL.CNF"}, {"sub/d*"}, "sub/", "DOLL.cnf"},
        DiscoveryCase{{"sub/KISS.CNF"}, {"sub\\"}, "sub\\", "kiss.cnf"},
        // A Latin-1 letter before a separator or a dot is a byte of its own; a Shift-JIS pair
        // whose second byte is 0x5C keeps it.
        DiscoveryCase{{"caf\xE9/RYO.CNF"}, {"caf\xE9/RYO.CNF"}, "caf\xE9/", "RYO.CNF"},
        DiscoveryCase{{"caf\xE9/RYO.CNF"}, {"caf\xE9/r*"}, "caf\xE9/", "RYO.cnf"},
        DiscoveryCase{{"CAF\xE9.CNF"}, {"caf\xE9.cnf"}, "", "caf\xE9.CNF"},
        DiscoveryCase{{"\x95\x5C/DOLL.CNF"}, {"\x95\x5C/doll.cnf"}, "\x95\x5C/", "doll.CNF"},
        // Names are DOS names: 8 characters and an extension of 3.
        DiscoveryCase{{}, {"averyverylongname.config"}, "", "averyver.CON"},
        // The first configuration argument gives the directory; the last one gives the name.
        DiscoveryCase{{}, {"one/a.cnf", "two/b.cnf"}, "one/", "b.CNF"}));

TEST(ProcessArguments, OptionsTakeEffectWhereverTheyStand) {
  FreshMachine();
  TempDir dir;
  std::filesystem::current_path(dir.path());
  ViewerFlags = kViewerFlagsAtStart;
  ASSERT_EQ(RunArguments({"doll", "/c", "-m=22"}), 0);
  EXPECT_EQ(ViewerFlags, kViewerFlagsAtStart | kFlagKeepCrt);
  EXPECT_EQ(RequestedMode, 0x22);
  EXPECT_STREQ(CnfFileName, "doll.cnf");
}

TEST(ProcessArguments, AnAbsoluteHostPathIsAFileNotAnOption) {
  FreshMachine();
  TempDir dir;
  ViewerFlags = kViewerFlagsAtStart;
  WorkDirectory[0] = '\0';
  ASSERT_EQ(dir.path()[0], '/');
  ASSERT_EQ(RunArguments({dir.File("DOLL.CNF"), "/w/nowhere/work", "/t"}), 0);
  EXPECT_EQ(std::string(CnfDirectory), dir.path() + "/");
  EXPECT_STREQ(CnfFileName, "DOLL.CNF");
  EXPECT_STREQ(WorkDirectory, "/NOWHERE/WORK");
  EXPECT_EQ(ViewerFlags, kViewerFlagsAtStart | kFlagAutoView);
}

// Words that begin like options, among files and folders of a set: which turn /x (the consent to
// the set's commands) on, and which name the configuration. A name ending in "/" is a folder.
struct WordCase {
  std::vector<std::string> entries;
  std::vector<std::string> arguments;
  bool consent;
  std::string fileName;
};

void PrintTo(const WordCase& c, std::ostream* os) {
  for (const std::string& e : c.entries) *os << "[" << e << "] ";
  for (const std::string& a : c.arguments) *os << "'" << a << "' ";
}

class OptionOrFile : public testing::TestWithParam<WordCase> {};

TEST_P(OptionOrFile, OnlyTheUsersOwnOptionsGiveConsent) {
  FreshMachine();
  TempDir dir;
  for (const std::string& e : GetParam().entries) {
    if (e.back() == '/') std::filesystem::create_directories(dir.File(e));
    else dir.Write(e, "(448,320)\r\n");
  }
  std::filesystem::current_path(dir.path());
  ViewerFlags = kViewerFlagsAtStart;
  ASSERT_EQ(RunArguments(GetParam().arguments), 0);
  EXPECT_EQ((ViewerFlags & kFlagCommentCommands) != 0, GetParam().consent);
  EXPECT_STREQ(CnfFileName, GetParam().fileName.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionOrFile,
    testing::Values(
        // What "modavu *.cnf" hands over in a folder that holds an empty "-x.cnf".
        WordCase{{"-x.cnf", "DOLL.CNF"}, {"-x.cnf", "DOLL.CNF"}, false, "DOLL.CNF"},
        WordCase{{"-x.cnf"}, {"-x.cnf"}, false, "-x.CNF"},
        WordCase{{"-x.cnf"}, {"-X.CNF"}, false, "-X.CNF"},
        // A host name may hold what DOS reads as a wildcard.
        WordCase{{"-x*.cnf", "DOLL.CNF"}, {"-x*.cnf", "DOLL.CNF"}, false, "DOLL.CNF"},
        // A folder of that name is no option either: it is opened as the file it names.
        WordCase{{"-x.cnf/", "DOLL.CNF"}, {"-x.cnf", "DOLL.CNF"}, false, "DOLL.CNF"},
        // Where nothing of that name exists the word is the option the user wrote.
        WordCase{{"DOLL.CNF"}, {"-x.cnf"}, true, "DOLL.cnf"},
        WordCase{{"DOLL.CNF"}, {"/X.CNF"}, true, "DOLL.cnf"},
        WordCase{{"DOLL.CNF", "-x"}, {"-x"}, true, "DOLL.cnf"},
        WordCase{{"DOLL.CNF"}, {"/x", "doll"}, true, "doll.cnf"},
        // After "--" every word is a file, whatever it begins with.
        WordCase{{"-x.cnf"}, {"--", "-x"}, false, "-x.cnf"},
        WordCase{{"DOLL.CNF"}, {"doll", "--", "-x.cnf"}, false, "-x.CNF"},
        WordCase{{"DOLL.CNF"}, {"/x", "--", "doll"}, true, "doll.cnf"},
        WordCase{{"DOLL.CNF"}, {"/t", "--", "/x"}, false, "x.cnf"},
        WordCase{{"-x.cnf"}, {"--", "--", "-x"}, false, "-x.cnf"}));

TEST(ProcessArguments, UsageAnywhereStops) {
  for (std::vector<std::string> args : {std::vector<std::string>{"/?"}, {"doll.cnf", "/?"}, {"-h", "x"}}) {
    Machine& m = FreshMachine();
    EXPECT_NE(RunArguments(args), 0);
    EXPECT_NE(m.console.Output(1).find("Usage: MODAVU"), std::string::npos);
  }
}

TEST(ProcessArguments, EmptiesTheNamesOfAnEarlierRun) {
  FreshMachine();
  TempDir dir;
  std::filesystem::current_path(dir.path());
  std::strcpy(CnfDirectory, "old\\");
  std::strcpy(WorkDirectory, "C:\\OLD");
  ASSERT_EQ(RunArguments({"new.cnf"}), 0);
  EXPECT_STREQ(CnfDirectory, "");
  EXPECT_STREQ(WorkDirectory, "");
  EXPECT_STREQ(CnfFileName, "new.CNF");
}

}  // namespace
