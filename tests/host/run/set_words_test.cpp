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
  TempDir dir;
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
  };
  for (const Case& c : cases) EXPECT_EQ(FileWords(c.args), c.files) << c.args.back();
}

TEST(SetWords, ADroppedSetKeepsTheOptionsAndReplacesTheFiles) {
  EXPECT_EQ(WordsForSet({"/usr/bin/modavu", "/f", "old.cnf", "-x", "old.lzh"}, "/sets/new.lzh"),
            (Words{"/usr/bin/modavu", "/f", "-x", "/sets/new.lzh"}));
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
