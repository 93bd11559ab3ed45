// A save puts the new text on the disk before the renames give it the configuration's name: a
// power loss after them finds it whole. Seen from int 21h, where the commit call goes.
#include <filesystem>
#include <string>
#include <vector>

#include "pc98/machine/dos_services.h"
#include "pc98/core/interrupts.h"
#include "save_fixture.h"
#include "pc98/dos/machine_calls.h"

namespace {

const std::vector<std::string> kSetLines = {"#0 a.cel :0", "$0 1,2"};
const std::string kSaved = "%P0.KCF\r\n#0 a.cel :0\r\n$0 30,2\r\n";

// What the disk held when a commit came: the file committed, by its host path, and the names
// around it.
struct Commit {
  std::string text;
  std::vector<std::string> names;
};

class SaveCommit : public SaveTest {
 protected:
  // Watches int 21h as a resident program would, and passes each call on to DOS unless a failure
  // is asked for.
  void WatchCommits(const std::string& committed, uint16_t failWith = 0) {
    dos_ = DosGetVect(kDosInterrupt);
    DosSetVect(kDosInterrupt, RegisterInterruptHandler([this, committed, failWith](Registers& r) {
      if (r.Ah() == kDosCommitFile) {
        commits.push_back({ReadWholeFile(committed), Names()});
        if (failWith) {
          r.ax = failWith;
          r.flags |= Registers::kCarry;
          return;
        }
      }
      const FarPtr mine = DosGetVect(kDosInterrupt);
      DosSetVect(kDosInterrupt, dos_);
      Int86(kDosInterrupt, r);
      DosSetVect(kDosInterrupt, mine);
    }));
  }

  std::vector<Commit> commits;

 private:
  FarPtr dos_{};
};

TEST_F(SaveCommit, TheNewTextIsCommittedWholeBeforeItIsRenamed) {
  const kw::KissSet set = Lines(kSetLines, "DOLL.CNF");
  ASSERT_EQ(Load(set).load, 0) << Err();
  const std::vector<std::string> before = Names();
  WatchCommits(dir.File("DOLL.#&$"));
  Object(0).x[0] = 30;

  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();

  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(commits[0].text, kSaved) << "flushed before the commit, whole";
  std::vector<std::string> withTemporary = before;
  withTemporary.push_back("DOLL.#&$");
  std::sort(withTemporary.begin(), withTemporary.end());
  EXPECT_EQ(commits[0].names, withTemporary) << "before any rename";
  EXPECT_EQ(File("DOLL.CNF"), kSaved);
  EXPECT_EQ(File("DOLL.BAK"), set.cnf.Text());
}

TEST_F(SaveCommit, ACommitThatFailsFailsTheSave) {
  const kw::KissSet set = Lines(kSetLines, "DOLL.CNF");
  ASSERT_EQ(Load(set).load, 0) << Err();
  const std::vector<std::string> before = Names();
  WatchCommits(dir.File("DOLL.#&$"), kDosErrorWriteFault);
  Object(0).x[0] = 30;

  EXPECT_EQ(WriteCnf(0, 0), 1);

  EXPECT_EQ(commits.size(), 1u);
  EXPECT_EQ(Err(), "Error in writing cnf file\n");
  EXPECT_EQ(File("DOLL.CNF"), set.cnf.Text());
  EXPECT_EQ(Names(), before) << "no temporary file stays";
}

// A set from archives is also kept in the current directory: that copy is committed as well
// before it takes its name.
TEST_F(SaveCommit, TheLastingCopyOfAnArchivedSetIsCommittedToo) {
  ASSERT_EQ(Load(Lines(kSetLines, "DOLL.CNF")).load, 0) << Err();
  TempDir here;
  ArchivesExtracted = true;
  std::filesystem::current_path(here.path());
  WatchCommits(here.File("DOLL.#&$"));
  Object(0).x[0] = 30;

  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();

  ASSERT_EQ(commits.size(), 2u) << "the work directory's new text, then the copy";
  EXPECT_EQ(commits[1].text, kSaved);
  EXPECT_EQ(ReadWholeFile(here.File("DOLL.CNF")), kSaved);
}

}  // namespace
