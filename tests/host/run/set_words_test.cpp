// The command line's words for a set: which name files, what a dropped set's run is given, and the
// path that opens a set again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/run/set_words.h"
#include "support/program_harness.h"

namespace {

using Words = std::vector<std::string>;

TEST(SetWords, FileWordsAreTheWordsThatAreNoOptionsMadeAbsolute) {
  TempDir dir, folder;
  dir.Write("-x.cnf", "");
  std::filesystem::create_directory(dir.File("-y.lzh"));
  std::filesystem::current_path(folder.path());
  const std::string here = std::filesystem::current_path().string();
  struct Case {
    Words args;
    Words files;
  } cases[] = {
      {{"modavu"}, {}},
      {{"modavu", "/f", "-x", "/m=3"}, {}},
      {{"modavu", "/f", "doll.cnf", "a.lzh"}, {here + "/doll.cnf", here + "/a.lzh"}},
      {{"modavu", "sub/../doll.cnf"}, {here + "/doll.cnf"}},
      // A "/" word is a file where its first folder exists, as the program reads it.
      {{"modavu", dir.File("DOLL.CNF"), "/nosuchfolder/DOLL.CNF"}, {dir.File("DOLL.CNF")}},
      // So is a word that names a set that is there, in any case, whatever it begins with.
      {{"modavu", "-x.cnf", "-X.CNF", "-y.lzh", "-x.lzh", "-z.cnf"}, {}},
      {{"modavu", "--", "--", "/x", "-t"}, {here + "/--", "/x", here + "/-t"}},
      {{"modavu", "/t", "--"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FileWords(c.args), c.files) << c.args.back();
  std::filesystem::current_path(dir.path());
  EXPECT_EQ(FileWords({"modavu", "-x.cnf", "-X.CNF", "-y.lzh", "-x.lzh", "-z.cnf", "-Y.LZH"}),
            (Words{dir.File("-x.cnf"), dir.File("-X.CNF"), dir.File("-y.lzh"), dir.File("-Y.LZH")}));
}

TEST(SetWords, ADroppedSetKeepsTheOptionsAndReplacesTheFiles) {
  TempDir dir;
  dir.Write("-x.cnf", "");
  std::filesystem::current_path(dir.path());
  struct Case {
    Words args;
    std::string set;
    Words words;
  } cases[] = {
      {{"/usr/bin/modavu", "/f", "old.cnf", "-x", "old.lzh"}, "/sets/new.lzh",
       {"/usr/bin/modavu", "/f", "-x", "--", "/sets/new.lzh"}},
      // The set goes after "--" as an absolute path, and nothing after an earlier "--" is kept.
      {{"/usr/bin/modavu", "-x.cnf", "/t", "--", "/x"}, "-x.cnf", {"/usr/bin/modavu", "/t", "--", dir.File("-x.cnf")}},
      {{"/usr/bin/modavu"}, "sub/../new.cnf", {"/usr/bin/modavu", "--", dir.File("new.cnf")}},
  };
  for (const Case& c : cases) EXPECT_EQ(WordsForSet(c.args, c.set), c.words) << c.set;
}

TEST(SetWords, ASetOpensAgainByItsArchiveElseByItsConfiguration) {
  struct Case {
    Words files;
    std::string opened, set;
  } cases[] = {
      {{}, "/sets/doll/KISS.CNF", "/sets/doll/KISS.CNF"},
      {{"/sets/a.cnf"}, "/sets/a.cnf", "/sets/a.cnf"},
      // The configuration read came out of the archive into a work directory that goes.
      {{"/sets/a.LZH"}, "/tmp/ZEBTMP$0/A.CNF", "/sets/a.LZH"},
      {{"/tmp/ZEBTMP$0/b.cnf", "/sets/a.lzh"}, "/tmp/ZEBTMP$0/B.CNF", "/sets/a.lzh"},
  };
  for (const Case& c : cases) EXPECT_EQ(SetPath(c.files, c.opened), c.set) << c.opened;
}

TEST(SetWords, SetFilesAreConfigurationsAndArchivesInAnyCase) {
  for (const char* set : {"a.cnf", "A.CNF", "/x/b.Lzh", "doll.lzh"}) EXPECT_TRUE(IsSetFile(set)) << set;
  for (const char* other : {"a.cel", "cnf", "a.cnf.txt", "/x/lzh", "a.zip"}) EXPECT_FALSE(IsSetFile(other)) << other;
}

}  // namespace
