// Saves that cannot be completed: whatever fails, the configuration keeps its text under its own
// name, the error is reported, and nothing of ours is left behind.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "save_fixture.h"

namespace {

const std::vector<std::string> kSetLines = {"#0 a.cel :0", "$0 1,2"};
const std::string kOldBackup = "the older backup\r\n";

struct FailureCase {
  const char* name;
  const char* cnfName;
  std::function<void(const TempDir&)> arrange;
  bool olderBackupKept;  // false where the save had to remove it before it could fail
};

const FailureCase kFailures[] = {
    {"TheTemporaryNameIsADirectory", "DOLL.CNF",
     [](const TempDir& d) { std::filesystem::create_directory(d.File("DOLL.#&$")); }, true},
    {"TheBackupNameIsADirectory", "DOLL.CNF",
     [](const TempDir& d) {
       std::filesystem::remove(d.File("DOLL.BAK"));
       std::filesystem::create_directory(d.File("DOLL.BAK"));
     },
     false},
    // Every write past the first bytes fails as on a full disk.
    {"TheDiskIsFull", "DOLL.CNF",
     [](const TempDir&) {
       std::signal(SIGXFSZ, SIG_IGN);
       const rlimit limit{8, RLIM_INFINITY};
       setrlimit(RLIMIT_FSIZE, &limit);
     },
     true},
    // The new text would overwrite the configuration itself.
    {"TheConfigurationHasTheTemporaryName", "DOLL.#&$", [](const TempDir&) {}, true},
};

class Failure : public SaveTest, public ::testing::WithParamInterface<FailureCase> {
 protected:
  // A stale temporary file may go, being ours; what stood in its place may stay.
  std::vector<std::string> NamesButTheTemporary() const {
    std::vector<std::string> names = Names();
    std::erase(names, std::string("DOLL.#&$"));
    return names;
  }
};

TEST_P(Failure, LeavesTheConfigurationAsItWas) {
  const FailureCase& c = GetParam();
  const kw::KissSet set = Lines(kSetLines, c.cnfName);
  ASSERT_EQ(Load(set).load, 0) << Err();
  ASSERT_TRUE(kw::WriteText(dir.File("DOLL.BAK"), kOldBackup));
  c.arrange(dir);
  const std::vector<std::string> names = NamesButTheTemporary();
  const uint16_t buffers = WorkBufferCount;
  Object(0).x[0] = 30;

  EXPECT_EQ(WriteCnf(0, 0), 1);

  EXPECT_EQ(File(c.cnfName), set.cnf.Text());
  EXPECT_EQ(Err(), "Error in writing cnf file\n") << "the console says so too, for a run nobody watches";
  EXPECT_EQ(NamesButTheTemporary(), names) << "no file made or removed";
  if (c.olderBackupKept) {
    EXPECT_EQ(File("DOLL.BAK"), kOldBackup);
  }
  EXPECT_EQ(WorkBufferCount, buffers) << "the work buffer given back for the save is taken again";
}

INSTANTIATE_TEST_SUITE_P(Save, Failure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTest, AStaleTemporaryFileIsReplacedAndTheSaveGoesThrough) {
  const kw::KissSet set = Lines(kSetLines, "DOLL.CNF");
  ASSERT_EQ(Load(set).load, 0) << Err();
  ASSERT_TRUE(kw::WriteText(dir.File("DOLL.#&$"), "left by a save that never finished\r\n"));
  Object(0).x[0] = 30;

  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();

  EXPECT_EQ(File("DOLL.CNF"), Crlf({"%P0.KCF", "#0 a.cel :0", "$0 30,2"}));
  EXPECT_EQ(File("DOLL.BAK"), set.cnf.Text());
  EXPECT_FALSE(Exists("DOLL.#&$"));
}

TEST_F(SaveTest, AConfigurationThatCannotBeReadIsNotSaved) {
  ASSERT_EQ(Load(Lines(kSetLines, "DOLL.CNF")).load, 0) << Err();
  std::filesystem::remove(dir.File("DOLL.CNF"));
  const std::vector<std::string> names = Names();

  EXPECT_EQ(WriteCnf(0, 0), 1);

  EXPECT_EQ(Err(), "Error in writing cnf file\n") << "the console says so too, for a run nobody watches";
  EXPECT_EQ(Names(), names);
}

}  // namespace
