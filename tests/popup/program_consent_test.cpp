// Which programs came with the set: the folder a program lies in, told by its true name, against
// the set's folder and the current one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "popup/program_consent.h"
#include "support/program_harness.h"

namespace {

class ProgramOrigin : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshMachine();
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    before = cwd;
    std::filesystem::create_directories(root.File("sets/pop"));
    std::filesystem::create_directories(root.File("here"));
    std::filesystem::create_directories(root.File("bin"));
    std::filesystem::create_directory_symlink(root.File("sets/pop"), root.File("popLink"));
    std::filesystem::create_symlink("/bin/sh", root.File("sets/pop/SH"));
    ASSERT_EQ(chdir(root.File("here").c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(before.c_str()), 0); }

  TempDir root;
  std::string before;
};

TEST_F(ProgramOrigin, AProgramInTheSetsOrTheCurrentFolderIsTheSets) {
  struct Case {
    const char* set;      // the set's folder, from root ("" for none)
    const char* program;  // the program's path, from root unless it starts with "." or "Z:"
    bool setsOwn;
  };
  const Case cases[] = {
      {"sets/pop/", "sets/pop/PANIC.BAT", true},
      {"sets/pop/", "sets/pop/../pop/MYED", true},
      {"sets/pop/", "popLink/MYED", true},
      {"popLink/", "sets/pop/MYED", true},
      {"sets/pop/", "sets/pop/SH", true},  // a link to a program elsewhere, lying in the set's folder
      {"sets/pop/", "here/LHE.COM", true},
      {"sets/pop/", "./nano", true},
      {"sets/pop/", "nano", true},
      {"", "here/LHE.COM", true},
      {"sets/pop/", "bin/myed", false},
      {"sets/pop/", "sets/myed", false},
      {"", "sets/pop/MYED", false},
      {"sets/pop/", "Z:\\LHA.EXE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.set) + " " + c.program);
    const std::string set = c.set[0] ? root.File(c.set) : "";
    const std::string p = c.program;
    const std::string program = p[0] == '.' || p.rfind("Z:", 0) == 0 || p.find('/') == std::string::npos ? p : root.File(p);
    EXPECT_EQ(ProgramLiesWithTheSet(set.c_str(), program.c_str()), c.setsOwn);
  }
}

}  // namespace
