// DOS short names for long and non-ASCII host names: what a directory search shows, that the
// alias opens the file, that it stays the same, and host paths given to the program.
#include <gtest/gtest.h>

#include <filesystem>

#include "kisswriter/kiss_writer.h"
#include "pc98/machine/dos_alias.h"
#include "pc98/dos/dos_file.h"
#include "pc98/dos/dos_search.h"
#include "support/program_harness.h"

namespace {

namespace fs = std::filesystem;

TEST(DosShortName, TellsWhatADosNameCanHold) {
  for (const char* valid : {"KISS.CNF", "kiss.cnf", "A", "ZEBTMP$0", "12345678.123", "A-B_C~1.X", "\x95\x5C.CEL",
                            "\xB1\xB2.CEL", ".", ".."})
    EXPECT_TRUE(IsDosShortName(valid)) << valid;
  for (const char* invalid : {"", "kisekae-long.cnf", "My Doll.cnf", "a.b.c", "DOLL.CNFX", ".hidden", "DOLL.",
                              "着せ替え", "a+b.cnf", "a;b"})
    EXPECT_FALSE(IsDosShortName(invalid)) << invalid;
}

std::vector<std::string> Search(const std::string& pattern) {
  std::vector<std::string> names;
  DosFindData data;
  for (int r = DosFindFirst(pattern.c_str(), kAttrDirectory, data); r == 0; r = DosFindNext(data))
    names.push_back(data.name);
  return names;
}

TEST(DosAlias, LongNamesAppearByUniqueStableAliasesThatOpenTheirFiles) {
  FreshMachine();
  TempDir dir;
  for (const char* name : {"kisekae-long.cnf", "kisekae-later.cnf", "My Doll Set.cnf", "a.b.c", "SHORT.CNF"})
    ASSERT_TRUE(kisswriter::WriteText(dir.File(name), name));
  fs::create_directory(dir.File("着せ替え"));
  std::vector<std::string> names = Search(dir.path() + "/*.*");
  std::string utf8Alias;
  for (const std::string& n : names)
    if (n.find('~') != std::string::npos && n.find('.') == std::string::npos) utf8Alias = n;
  ASSERT_EQ(utf8Alias.size(), 6u) << "four hex digits and ~1";
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", utf8Alias, "AB~1.C", "KISEKA~1.CNF", "KISEKA~2.CNF",
                                             "MYDOLL~1.CNF", "SHORT.CNF"}));
  EXPECT_EQ(Search(dir.path() + "/K*.CNF"), (std::vector<std::string>{"KISEKA~1.CNF", "KISEKA~2.CNF"}));

  // The alias opens its file, in any case.
  DosFile* f = DosOpen((dir.path() + "\\kiseka~2.cnf").c_str(), "r");
  ASSERT_NE(f, nullptr);
  char text[64] = {};
  DosGets(text, sizeof text, f);
  DosClose(f);
  EXPECT_STREQ(text, "kisekae-long.cnf");

  // A name that comes later takes a new alias; the given ones stay.
  ASSERT_TRUE(kisswriter::WriteText(dir.File("kisekae-aaa.cnf"), "x"));
  EXPECT_EQ(Search(dir.path() + "/K*.CNF"), (std::vector<std::string>{"KISEKA~1.CNF", "KISEKA~2.CNF", "KISEKA~3.CNF"}));
  EXPECT_EQ(DosAliasPath(dir.File("kisekae-aaa.cnf")), dir.path() + "/KISEKA~3.CNF");
  EXPECT_EQ(DosAliasPath(dir.File("着せ替え/new.cnf")), dir.path() + "/" + utf8Alias + "/new.cnf");
}

TEST(DosAlias, ANameAlreadyShortInTheFolderIsNotGivenAsAnAlias) {
  FreshMachine();
  TempDir dir;
  ASSERT_TRUE(kisswriter::WriteText(dir.File("KISEKA~1.CNF"), "short"));
  ASSERT_TRUE(kisswriter::WriteText(dir.File("kisekae-long.cnf"), "long"));
  EXPECT_EQ(Search(dir.path() + "/*.CNF"), (std::vector<std::string>{"KISEKA~1.CNF", "KISEKA~2.CNF"}));
}

// Host paths on the command line reach the program as alias paths, so it can open them.
TEST(DosAlias, AFileNameWithBlanksOnTheCommandLineLoads) {
  TempDir dir;
  kisswriter::KissSet set = kisswriter::MakeTinySet();
  set.cnfName = "My Doll Set.cnf";
  ASSERT_TRUE(kisswriter::WriteSet(dir.path(), set));
  fs::current_path(dir.path());
  ProgramResult relative = RunProgramWith({"My Doll Set.cnf"});
  EXPECT_EQ(relative.status, 0) << relative.err;
  EXPECT_NE(relative.out.find("Configuration file 'MYDOLL~1.CNF'"), std::string::npos) << relative.out;
}

TEST(DosAlias, AFolderWithAUtf8NameOnTheCommandLineLoads) {
  TempDir dir;
  kisswriter::KissSet set = kisswriter::MakeTinySet();
  set.cnfName = "doll.cnf";
  ASSERT_TRUE(kisswriter::WriteSet(dir.File("着せ替え"), set));
  ProgramResult absolute = RunProgramWith({dir.File("着せ替え/doll.cnf")});
  EXPECT_EQ(absolute.status, 0) << absolute.err;
  EXPECT_NE(absolute.out.find("Used Cells  : 3"), std::string::npos) << absolute.out;
  EXPECT_EQ(absolute.out.find("着せ替え"), std::string::npos) << absolute.out;
}

}  // namespace
