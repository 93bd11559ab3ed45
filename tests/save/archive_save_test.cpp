// Saving a set unpacked from archives: its work directory goes at exit, so the saved text is
// also kept in the current directory under the configuration's name, but never over a file of
// that name that is not this set's own.
#include <filesystem>
#include <string>
#include <vector>

#include "save_fixture.h"

namespace {

const std::vector<std::string> kSetLines = {"#0 a.cel :0", "$0 1,2"};

class ArchiveSave : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    ASSERT_EQ(Load(Lines(kSetLines, "DOLL.CNF")).load, 0) << Err();
    original = File("DOLL.CNF");
    ArchivesExtracted = true;
    std::filesystem::current_path(here.path());
  }

  std::string Here(const std::string& name) const { return ReadWholeFile(here.File(name)); }
  bool HereExists(const std::string& name) const { return std::filesystem::exists(here.File(name)); }
  std::vector<std::string> NamesHere() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(here.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  static std::string Saved(int x) { return Crlf({"%P0.KCF", "#0 a.cel :0", "$0 " + std::to_string(x) + ",2"}); }

  TempDir here;  // the current directory
  std::string original;
};

TEST_F(ArchiveSave, PutsTheTextInTheCurrentDirectoryWhenTheNameIsFree) {
  Object(0).x[0] = 30;

  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();

  EXPECT_EQ(NamesHere(), std::vector<std::string>{"DOLL.CNF"});
  EXPECT_EQ(Here("DOLL.CNF"), Saved(30));
  // The set's own copy holds it too, for restoring positions while the program runs.
  EXPECT_EQ(File("DOLL.CNF"), Saved(30));
  EXPECT_EQ(File("DOLL.BAK"), original);
}

TEST_F(ArchiveSave, ReplacesTheSetsOwnCopyKeepingItsBackup) {
  // Unpacked here earlier by the user, say.
  ASSERT_TRUE(kw::WriteText(here.File("DOLL.CNF"), original));
  ASSERT_TRUE(kw::WriteText(here.File("DOLL.BAK"), "older\r\n"));
  Object(0).x[0] = 30;

  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();

  EXPECT_EQ(NamesHere(), (std::vector<std::string>{"DOLL.BAK", "DOLL.CNF"}));
  EXPECT_EQ(Here("DOLL.CNF"), Saved(30));
  EXPECT_EQ(Here("DOLL.BAK"), original);
}

TEST_F(ArchiveSave, SavesAgainOverWhatItSavedBefore) {
  Object(0).x[0] = 30;
  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();
  Object(0).x[0] = 40;

  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();

  EXPECT_EQ(Here("DOLL.CNF"), Saved(40));
  EXPECT_EQ(Here("DOLL.BAK"), Saved(30));
  EXPECT_EQ(File("DOLL.CNF"), Saved(40));
}

TEST_F(ArchiveSave, RefusesToReplaceAnotherFileOfTheSameName) {
  const std::string unrelated = "%OTHER.KCF\r\n#0 other.cel\r\n$0 5,5\r\n";
  ASSERT_TRUE(kw::WriteText(here.File("DOLL.CNF"), unrelated));
  ASSERT_TRUE(kw::WriteText(here.File("DOLL.BAK"), "older\r\n"));
  const std::vector<std::string> names = Names();
  Object(0).x[0] = 30;

  EXPECT_EQ(WriteCnf(0, 0), 1);

  EXPECT_EQ(Err(), "Error in writing cnf file\n");
  EXPECT_EQ(NamesHere(), (std::vector<std::string>{"DOLL.BAK", "DOLL.CNF"}));
  EXPECT_EQ(Here("DOLL.CNF"), unrelated);
  EXPECT_EQ(Here("DOLL.BAK"), "older\r\n");
  EXPECT_EQ(File("DOLL.CNF"), original);
  EXPECT_EQ(Names(), names);
}

TEST_F(ArchiveSave, WithoutArchivesTheCurrentDirectoryIsLeftAlone) {
  ArchivesExtracted = false;
  Object(0).x[0] = 30;

  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();

  EXPECT_TRUE(NamesHere().empty());
  EXPECT_EQ(File("DOLL.CNF"), Saved(30));
}

}  // namespace
