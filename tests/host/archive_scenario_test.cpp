// modavu run as a user runs it, on the real archives beside the project, and ended by a signal:
// each archive shows the picture its extracted folder shows, and the work directory never stays.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "host/modavu_process.h"
#include "host/picture/picture_capture.h"
#include "kisswriter/kiss_writer.h"
#include "kisswriter/lzh_writer.h"
#include "support/program_harness.h"

namespace {

namespace fs = std::filesystem;
namespace kw = kisswriter;

bool IsEmpty(const std::string& dir) { return fs::is_empty(dir); }

// modavu started in directory with TMP set to tmp (and no TEMP), its standard error going to
// errors (or nowhere); its pid.
pid_t Start(const std::vector<std::string>& args, const std::string& directory, const std::string& tmp,
            const std::string& errors = "/dev/null") {
  return SpawnModavu(args, directory, {"TMP", "TEMP", "DISPLAY", "WAYLAND_DISPLAY"}, {"TMP=" + tmp}, "/dev/null",
                     errors);
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

RgbImage Screenshot(const std::vector<std::string>& args, const std::string& directory, const std::string& png,
                    const std::string& tmp) {
  std::vector<std::string> all = {"--headless", "--screenshot", png};
  all.insert(all.end(), args.begin(), args.end());
  int status = Wait(Start(all, directory, tmp));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  RgbImage image;
  EXPECT_TRUE(ReadPng(png, image)) << png;
  return image;
}

struct RealArchive {
  std::string archive;
  std::string folder;  // "" when the set exists only as an archive
};

void PrintTo(const RealArchive& c, std::ostream* os) { *os << c.archive; }

class RealArchives : public testing::TestWithParam<RealArchive> {};

TEST_P(RealArchives, ShowWhatTheirFoldersShow) {
  SKIP_WITHOUT_KISS_SETS();
  TempDir tmp, shots;
  RgbImage fromArchive = Screenshot({KissSetsDir() + "/archives/" + GetParam().archive}, shots.path(),
                                    shots.File("archive.png"), tmp.path());
  EXPECT_TRUE(IsEmpty(tmp.path()));
  ASSERT_EQ(fromArchive.width, 640);
  if (GetParam().folder.empty()) {
    // Something of the set is on the screen below the menu bar, not only the border.
    std::set<std::array<uint8_t, 3>> colours;
    for (int y = 40; y < fromArchive.height; y += 5)
      for (int x = 0; x < fromArchive.width; x += 5) colours.insert(fromArchive.At(x, y));
    EXPECT_GT(colours.size(), 10u);
    return;
  }
  RgbImage fromFolder = Screenshot({}, KissSetsDir() + "/" + GetParam().folder, shots.File("folder.png"), tmp.path());
  ASSERT_EQ(fromFolder.width, fromArchive.width);
  ASSERT_EQ(fromFolder.height, fromArchive.height);
  EXPECT_TRUE(fromFolder.rgb == fromArchive.rgb) << "the pictures differ";
}

INSTANTIATE_TEST_SUITE_P(Sets, RealArchives,
                         testing::Values(RealArchive{"2RANMAS.lzh", "2ranmas"}, RealArchive{"kisryoko.lzh", "kisryoko"},
                                         RealArchive{"litks13e.lzh", "litks13e"}, RealArchive{"FRKISMI4.lzh", ""}),
                         [](const testing::TestParamInfo<RealArchive>& info) {
                           return info.param.archive.substr(0, info.param.archive.find('.'));
                         });

// BALLS.LZH comes out whole, but its three 256-colour palettes are more than the viewer's 256
// colours: the load fails, and the work directory goes all the same.
TEST(RealArchive, BallsFailsToLoadAndLeavesNothing) {
  SKIP_WITHOUT_KISS_SETS();
  TempDir tmp, out;
  int status = Wait(Start({"--headless", KissSetsDir() + "/archives/BALLS.LZH"}, out.path(), tmp.path(), out.File("err")));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  std::string err = ReadWholeFile(out.File("err"));
  EXPECT_NE(err.find("BALLS.cnf(36): Too many colors"), std::string::npos) << err;
  EXPECT_EQ(err.find("LHE.COM"), std::string::npos) << err;
  EXPECT_TRUE(IsEmpty(tmp.path()));
}

TEST(Signals, EachEndsTheRunAndTheWorkDirectoryGoes) {
  TempDir tmp, sets;
  kw::KissSet set = kw::MakeTinySet();
  TempDir staging;
  ASSERT_TRUE(kw::WriteSet(staging.path(), set));
  std::vector<kw::LzhMember> members;
  for (const auto& e : fs::directory_iterator(staging.path())) {
    std::string data = ReadWholeFile(e.path().string());
    members.push_back({.name = e.path().filename().string(), .data = kw::Bytes(data.begin(), data.end())});
  }
  ASSERT_TRUE(kw::WriteBytes(sets.File("SET.LZH"), kw::EncodeLzh(members)));
  // A script that keeps the viewer open far longer than the test waits.
  std::string waits;
  for (int i = 0; i < 1000; ++i) waits += "wait 3600s\n";
  ASSERT_TRUE(kw::WriteText(sets.File("long.script"), waits));

  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    pid_t pid = Start({"--headless", "--script", sets.File("long.script"), sets.File("SET.LZH")}, sets.path(), tmp.path());
    // Until the set is loaded: the work directory holds its configuration.
    bool loaded = false;
    for (int i = 0; i < 500 && !loaded; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      loaded = fs::exists(tmp.File("ZEBTMP$0/TINY.CNF"));
    }
    ASSERT_TRUE(loaded) << signal;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(pid, signal);
    int status = Wait(pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << " " << status;
    EXPECT_TRUE(IsEmpty(tmp.path())) << signal;
  }
}

}  // namespace
