// The program search: DOS names before built-ins before host programs, the current directory
// before PATH, and nothing that the host cannot execute.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "kisswriter/kiss_writer.h"
#include "pc98/programs/dos_program_search.h"
#include "support/program_harness.h"

namespace {

namespace fs = std::filesystem;

struct SearchCase {
  std::string name;
  std::vector<std::string> files;  // "here/NAME" in the current directory, "path/NAME" on PATH; "*" = executable
  std::string word;
  // "here\NAME", "path\NAME" (the name as the word writes it), "Z:\NAME", or "" for nothing
  std::string found;
  bool archivers = true;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class ProgramSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(ProgramSearch, FindsWhatDosWould) {
  const SearchCase& c = GetParam();
  Machine& m = FreshMachine(Profile{.builtinArchivers = c.archivers});
  TempDir root;
  fs::create_directories(root.File("here"));
  fs::create_directories(root.File("path"));
  for (std::string f : c.files) {
    bool executable = f.back() == '*';
    if (executable) f.pop_back();
    ASSERT_TRUE(kisswriter::WriteText(root.File(f), "x"));
    chmod(root.File(f).c_str(), executable ? 0755 : 0644);
  }
  fs::current_path(root.File("here"));
  m.process.environment["PATH"] = root.File("empty") + ";" + root.File("path");
  std::string expected = c.found;
  if (expected.rfind("here\\", 0) == 0) expected = expected.substr(5);
  if (expected.rfind("path\\", 0) == 0) expected = root.File("path") + "\\" + expected.substr(5);
  EXPECT_EQ(DosFindProgram(c.word), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramSearch,
    testing::Values(
        SearchCase{"BuiltinWhenNothingIsThere", {}, "LHA.EXE", "Z:\\LHA.EXE"},
        SearchCase{"BuiltinInAnyCase", {}, "lhe.com", "Z:\\LHE.COM"},
        SearchCase{"BuiltinBeforeTheHostProgramWithoutTheExtension", {"path/lha*"}, "LHA.EXE", "Z:\\LHA.EXE"},
        SearchCase{"AFileOfTheExactNameBeatsTheBuiltin", {"path/lha.exe"}, "LHA.EXE", "path\\LHA.EXE"},
        SearchCase{"TheHostProgramOnceTheBuiltinsAreOff", {"path/lha*"}, "LHA.EXE", "path\\LHA", false},
        SearchCase{"NoArchiverAtAllWhenOff", {}, "LHA.EXE", "", false},
        SearchCase{"ABareWordTakesTheBuiltinsExtension", {}, "LFD", "Z:\\LFD.EXE"},
        SearchCase{"TheInterpreterIsBuiltIn", {}, "command.com", "Z:\\COMMAND.COM"},
        SearchCase{"TheCurrentDirectoryFirst", {"here/TOOL.BAT", "path/TOOL.EXE"}, "TOOL", "here\\TOOL.BAT"},
        SearchCase{"ComBeforeExeBeforeBat", {"path/TOOL.BAT", "path/TOOL.EXE", "path/TOOL.COM"}, "tool", "path\\tool.COM"},
        SearchCase{"AHostProgramByItsBareName", {"path/viewer*"}, "viewer", "path\\viewer"},
        SearchCase{"AHostProgramWithoutItsDosExtension", {"path/viewer*"}, "VIEWER.EXE", "path\\VIEWER"},
        SearchCase{"NotAHostFileThatCannotRun", {"path/viewer"}, "viewer.exe", ""},
        SearchCase{"AnExtensionOfNoProgram", {"path/notes*"}, "NOTES.TXT", ""},
        SearchCase{"APathNamesOnlyThatFile", {"path/TOOL.EXE"}, "..\\here\\TOOL.EXE", ""},
        SearchCase{"NothingForAnEmptyWord", {}, "", ""}),
    [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

}  // namespace
