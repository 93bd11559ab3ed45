// A save that fails, in modavu run as a user runs it from a script: the run goes on and ends as
// usual, standard error says the save failed, and the configuration, its backup and the folder
// are as they were.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/modavu_process.h"
#include "host/small_set.h"
#include "kisswriter/kiss_writer.h"
#include "support/program_harness.h"
#include "menubar/menu_bar_image.h"

namespace {

namespace fs = std::filesystem;
namespace kw = kisswriter;

constexpr char kOlderBackup[] = "the older backup\r\n";

std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The save menu's icon on the menu bar, centred on a 640-pixel screen; then its second item, Save.
std::string SaveScript() {
  const int icon = (640 - kMenuBarWidth) / 2 + kMenuIconEdge[2] + 6;
  return "moveto " + std::to_string(icon) + " 9\nclick left\nwait 200ms\nmove 0 16\nclick left\nwait 500ms\n";
}

struct FailingSave {
  const char* name;
  std::function<void(const TempDir&)> arrange;
  rlim_t fileSizeLimit;  // RLIM_INFINITY: none
};

const FailingSave kFailingSaves[] = {
    {"TheTemporaryNameIsAFolder", [](const TempDir& d) { fs::create_directory(d.File("SET.#&$")); }, RLIM_INFINITY},
    // Below the new text of the configuration, above what the run prints.
    {"AFileSizeLimit", [](const TempDir&) {}, 4096},
};

void PrintTo(const FailingSave& c, std::ostream* os) { *os << c.name; }

class FailedSave : public ::testing::TestWithParam<FailingSave> {};

TEST_P(FailedSave, IsSeenOnStandardErrorAndChangesNothing) {
  const FailingSave& c = GetParam();
  TempDir dir, logs;
  kw::KissSet set = SmallSet("SET.CNF", 448);
  // A configuration longer than the file-size limit.
  for (int i = 0; i < 200; ++i) set.cnf.Comment(" a comment line that makes the configuration longer");
  ASSERT_TRUE(kw::WriteSet(dir.path(), set));
  ASSERT_TRUE(kw::WriteText(dir.File("SET.BAK"), kOlderBackup));
  ASSERT_TRUE(kw::WriteText(logs.File("save.script"), SaveScript()));
  c.arrange(dir);
  const std::string cnf = ReadWholeFile(dir.File("SET.CNF"));
  ASSERT_GT(cnf.size(), 4096u);
  const std::vector<std::string> names = Names(dir.path());

  // The child takes the limit with it; the test's own process gets its own back at once.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const rlimit limit{c.fileSizeLimit, saved.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const pid_t pid = SpawnModavu({"--script", logs.File("save.script"), dir.File("SET.CNF")}, dir.path(),
                                {"DISPLAY", "WAYLAND_DISPLAY"}, {}, logs.File("out"), logs.File("err"));
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  int status = 0;
  waitpid(pid, &status, 0);

  const std::string err = ReadWholeFile(logs.File("err"));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << err;
  EXPECT_EQ(err, "Error in writing cnf file\n");
  EXPECT_EQ(ReadWholeFile(dir.File("SET.CNF")), cnf);
  EXPECT_EQ(ReadWholeFile(dir.File("SET.BAK")), kOlderBackup);
  EXPECT_EQ(Names(dir.path()), names) << "no file made or removed";
}

INSTANTIATE_TEST_SUITE_P(Save, FailedSave, ::testing::ValuesIn(kFailingSaves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
