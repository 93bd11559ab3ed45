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

// The members of the tiny set's files, stored.
std::vector<kw::LzhMember> TinySetMembers() {
  TempDir staging;
  EXPECT_TRUE(kw::WriteSet(staging.path(), kw::MakeTinySet()));
  std::vector<kw::LzhMember> members;
  for (const auto& e : fs::directory_iterator(staging.path())) {
    std::string data = ReadWholeFile(e.path().string());
    members.push_back({.name = e.path().filename().string(), .data = kw::Bytes(data.begin(), data.end())});
  }
  return members;
}

// DOLL.LZH holds SET.LZH, which holds an archive of its own name: the set inside.
TEST(NestedArchive, OfItsOwnNameShowsItsSetAndLeavesNothing) {
  TempDir tmp, sets;
  kw::Bytes set = kw::EncodeLzh(TinySetMembers());
  kw::Bytes wrapper = kw::EncodeLzh({{.name = "SET.LZH", .data = set, .method = "-lh5-"}});
  ASSERT_TRUE(kw::WriteBytes(sets.File("DOLL.LZH"), kw::EncodeLzh({{.name = "SET.LZH", .data = wrapper}})));
  int status = Wait(Start({"--headless", "--screenshot", sets.File("shot.png"), sets.File("DOLL.LZH")}, sets.path(),
                          tmp.path(), sets.File("err")));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << ReadWholeFile(sets.File("err"));
  EXPECT_EQ(ReadWholeFile(sets.File("err")), "");
  EXPECT_TRUE(fs::exists(sets.File("shot.png")));
  EXPECT_TRUE(IsEmpty(tmp.path()));
}

// A work directory that cannot be made is a failure; the usage text is not.
TEST(WorkDirectory, NotMadeEndsWithStatus1) {
  TempDir tmp, sets;
  ASSERT_TRUE(kw::WriteBytes(sets.File("SET.LZH"), kw::EncodeLzh(TinySetMembers())));
  ASSERT_TRUE(kw::WriteText(tmp.File("FILE"), "not a folder"));
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  for (const Case& c : {Case{{"--headless", sets.File("SET.LZH")}, 1}, Case{{"--headless", "/?", sets.File("SET.LZH")}, 0}}) {
    int status = Wait(Start(c.args, sets.path(), tmp.File("FILE"), sets.File("err")));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << c.args[1] << " " << status;
    EXPECT_EQ(ReadWholeFile(sets.File("err")).find("ZEBTMP$0") != std::string::npos, c.status == 1)
        << ReadWholeFile(sets.File("err"));
  }
  EXPECT_EQ(fs::directory_iterator(tmp.path())->path().filename(), "FILE");
}

// A host archiver on the PATH (the built-in ones off) that leaves links in the work directory,
// to a folder and to a file outside it: the links go, what they point to stays.
TEST(HostArchiver, LinksItLeavesGoAndWhatTheyPointToStays) {
  TempDir tmp, sets, bin, outside;
  ASSERT_TRUE(kw::WriteText(outside.File("KEEP.TXT"), "kept"));
  ASSERT_TRUE(kw::WriteBytes(sets.File("SET.LZH"), kw::EncodeLzh(TinySetMembers())));
  // Called as "lhe e -mn2 ARCHIVE WORKDIR/".
  ASSERT_TRUE(kw::WriteText(bin.File("lhe"), "#!/bin/sh\nln -s '" + outside.path() + "' \"$4OUT\"\nln -s '" +
                                                 outside.File("KEEP.TXT") + "' \"$4KEEP.TXT\"\n"));
  fs::permissions(bin.File("lhe"), fs::perms::owner_all);
  pid_t pid = SpawnModavu({"--headless", "--machine", "archivers=0", sets.File("SET.LZH")}, sets.path(),
                          {"TMP", "TEMP", "PATH", "DISPLAY", "WAYLAND_DISPLAY"},
                          {"TMP=" + tmp.path(), "PATH=" + bin.path() + ":/usr/bin:/bin"}, sets.File("out"), sets.File("err"));
  int status = Wait(pid);
  std::string out = ReadWholeFile(sets.File("out"));
  EXPECT_NE(out.find(">LHE.COM e -mn2 "), std::string::npos) << out;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << ReadWholeFile(sets.File("err"));
  EXPECT_EQ(ReadWholeFile(outside.File("KEEP.TXT")), "kept");
  EXPECT_TRUE(IsEmpty(tmp.path()));
}

// A host archiver that answers every archive with a copy of it under a new name, as an archive
// that holds itself does: the rounds end after the eighth nested one, with a message. (The
// archiver gives up by itself after 30 runs, so that a run without the limit ends too.)
TEST(HostArchiver, AnArchiveThatHoldsItselfEndsAfterEightRounds) {
  TempDir tmp, sets, bin;
  ASSERT_TRUE(kw::WriteBytes(sets.File("SET.LZH"), kw::EncodeLzh(TinySetMembers())));
  const std::string runs = sets.File("runs");
  ASSERT_TRUE(kw::WriteText(bin.File("lhe"), "#!/bin/sh\necho run >> '" + runs + "'\n[ $(wc -l < '" + runs +
                                                 "') -gt 30 ] || cp \"$3\" \"$4L$$.LZH\"\n"));
  fs::permissions(bin.File("lhe"), fs::perms::owner_all);
  int status = Wait(SpawnModavu({"--headless", "--machine", "archivers=0", sets.File("SET.LZH")}, sets.path(),
                                {"TMP", "TEMP", "PATH", "DISPLAY", "WAYLAND_DISPLAY"},
                                {"TMP=" + tmp.path(), "PATH=" + bin.path() + ":/usr/bin:/bin"}, "/dev/null", sets.File("err")));
  std::string err = ReadWholeFile(sets.File("err"));
  EXPECT_TRUE(WIFEXITED(status)) << status;
  // The user's archive and eight rounds.
  EXPECT_EQ(ReadWholeFile(runs), [] {
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += "run\n";
    return nine;
  }());
  EXPECT_NE(err.find(".LZH: nested more than 8 archives deep; not extracted\n"), std::string::npos) << err;
  EXPECT_TRUE(IsEmpty(tmp.path()));
}

// Damaged headers are one line on standard error; their names are there under MODAVU_DEBUG=lzh.
TEST(DamagedHeaders, AreOneLineAndListedWhenAskedFor) {
  TempDir tmp, sets;
  std::vector<kw::LzhMember> members = TinySetMembers();
  for (kw::LzhMember& m : members) m.badHeaderCheck = true;
  ASSERT_TRUE(kw::WriteBytes(sets.File("SET.LZH"), kw::EncodeLzh(members)));
  const std::string summary = "LHE.COM: " + sets.File("SET.LZH") + ": " + std::to_string(members.size()) +
                              " entries with header checksum errors; extracted\n";
  for (bool debug : {false, true}) {
    std::vector<std::string> extra = {"TMP=" + tmp.path()};
    if (debug) extra.push_back("MODAVU_DEBUG=lzh");
    pid_t pid = SpawnModavu({"--headless", "--screenshot", sets.File("shot.png"), sets.File("SET.LZH")}, sets.path(),
                            {"TMP", "TEMP", "MODAVU_DEBUG", "DISPLAY", "WAYLAND_DISPLAY"}, extra, "/dev/null",
                            sets.File("err"));
    int status = Wait(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::string err = ReadWholeFile(sets.File("err"));
    EXPECT_NE(err.find(summary), std::string::npos) << err;
    EXPECT_EQ(static_cast<size_t>(std::count(err.begin(), err.end(), '\n')), debug ? members.size() + 1 : 1) << err;
    for (const kw::LzhMember& m : members)
      EXPECT_EQ(err.find("modavu [lzh] " + sets.File("SET.LZH") + ": " + m.name + ": header checksum error") !=
                    std::string::npos,
                debug)
          << err;
    EXPECT_TRUE(IsEmpty(tmp.path()));
  }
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
