// Sets given as LZH archives: the work directory and its name, the archiver's command line and
// its choice, nested archives, the configuration found inside, and nothing left in TMP afterwards.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>

#include "host/headless/headless_link.h"
#include "host/headless/input_script.h"
#include "host/picture/picture_capture.h"
#include "host/run/program_runner.h"
#include "kisswriter/kiss_writer.h"
#include "kisswriter/lzh_writer.h"
#include "set/set_data.h"
#include "run/archiver.h"
#include "run/arguments.h"
#include "startup/options.h"
#include "startup/work_directory.h"
#include "support/program_harness.h"

namespace {

namespace fs = std::filesystem;
namespace kw = kisswriter;

constexpr uint8_t kEsc = 0x1B;

// Every file of a set, packed as -lh5- members of one archive.
kw::Bytes ArchiveOf(const kw::KissSet& set, std::vector<kw::LzhMember> more = {}) {
  TempDir staging;
  EXPECT_TRUE(kw::WriteSet(staging.path(), set));
  std::vector<kw::LzhMember> members;
  for (const auto& e : fs::directory_iterator(staging.path())) {
    std::string data = ReadWholeFile(e.path().string());
    members.push_back({.name = e.path().filename().string(), .data = kw::Bytes(data.begin(), data.end()), .method = "-lh5-"});
  }
  members.insert(members.end(), more.begin(), more.end());
  return kw::EncodeLzh(members);
}

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A machine whose TMP is a folder of the test's own, which must be empty again after the run.
class ArchiveRun : public testing::Test {
 protected:
  Machine& Fresh(const Profile& profile = {}) {
    Machine& m = FreshMachine(profile);
    m.process.environment["TMP"] = tmp.path();
    m.process.environment.erase("TEMP");
    m.console.PushKey(kEsc);
    return m;
  }
  std::string Write(const std::string& name, const kw::Bytes& bytes) {
    EXPECT_TRUE(kw::WriteBytes(sets.File(name), bytes));
    return sets.File(name);
  }
  std::string Work(int digit = 0) const { return tmp.path() + "\\ZEBTMP$" + std::to_string(digit); }

  TempDir tmp, sets;
};

TEST_F(ArchiveRun, AnArchiveAloneShowsItsSetAndLeavesNothingInTmp) {
  std::string archive = Write("SET.LZH", ArchiveOf(kw::MakeTinySet()));
  Fresh();
  ProgramResult r = RunOnMachine({archive});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find(">LHE.COM e -mn2 " + archive + " " + Work() + "\\\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Configuration file '" + Work() + "\\TINY.cnf'"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Used Cells  : 3"), std::string::npos) << r.out;
  EXPECT_TRUE(Entries(tmp.path()).empty());
}

TEST_F(ArchiveRun, TwoArchivesShareOneWorkDirectory) {
  kw::KissSet tiny = kw::MakeTinySet();
  kw::KissSet cels = tiny, palette;
  cels.files.erase(std::remove_if(cels.files.begin(), cels.files.end(), [](auto& f) { return f.first == "TINY.KCF"; }),
                   cels.files.end());
  for (auto& f : tiny.files)
    if (f.first == "TINY.KCF") palette.files.push_back(f);
  palette.cnfName = "";
  std::string first = Write("CELS.LZH", ArchiveOf(cels));
  kw::Bytes paletteOnly = kw::EncodeLzh({{.name = "TINY.KCF", .data = palette.files[0].second}});
  std::string second = Write("PALETTE.LZH", paletteOnly);
  Fresh();
  ProgramResult r = RunOnMachine({first, second});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(" " + first + " " + Work() + "\\\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" " + second + " " + Work() + "\\\n"), std::string::npos) << r.out;
  EXPECT_TRUE(Entries(tmp.path()).empty());
}

TEST_F(ArchiveRun, WithoutTmpTheWorkDirectoryIsInTempAndATakenNameIsPassedOver) {
  std::string archive = Write("SET.LZH", ArchiveOf(kw::MakeTinySet()));
  ASSERT_TRUE(kw::WriteText(tmp.File("ZEBTMP$0"), "a file of that name"));
  Machine& m = Fresh();
  m.process.environment.erase("TMP");
  m.process.environment["TEMP"] = tmp.path();
  ProgramResult r = RunOnMachine({archive});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Configuration file '" + Work(1) + "\\TINY.cnf'"), std::string::npos) << r.out;
  EXPECT_EQ(Entries(tmp.path()), std::vector<std::string>{"ZEBTMP$0"});
}

TEST_F(ArchiveRun, TheConfigurationNamedBeforeOrAfterTheArchiveIsTheOneInside) {
  kw::KissSet set = kw::MakeTinySet();
  set.cnfName = "DOLL.CNF";
  const std::string playfield = "(448,320)\r\n";
  kw::Bytes other(playfield.begin(), playfield.end());
  std::string archive = Write("SET.LZH", ArchiveOf(set, {{.name = "A.CNF", .data = other}}));
  for (std::vector<std::string> args : {std::vector<std::string>{"doll.cnf", archive}, {archive, "elsewhere/doll.cnf"}}) {
    Fresh();
    ProgramResult r = RunOnMachine(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // The extension is taken in upper case, the name as written.
    EXPECT_NE(r.out.find("Configuration file '" + Work() + "\\doll.CNF'"), std::string::npos) << r.out;
    EXPECT_TRUE(Entries(tmp.path()).empty());
  }
}

TEST_F(ArchiveRun, KissCnfInsideNeedsNoConfigurationArgument) {
  kw::KissSet set = kw::MakeTinySet();
  set.cnfName = "KISS.CNF";
  const std::string playfield = "(448,320)\r\n";
  std::string archive = Write("SET.LZH", ArchiveOf(set, {{.name = "A.CNF", .data = kw::Bytes(playfield.begin(), playfield.end())}}));
  Fresh();
  ProgramResult r = RunOnMachine({archive});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Configuration file '" + Work() + "\\kiss.cnf'"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Used Cells  : 3"), std::string::npos) << r.out;
}

TEST_F(ArchiveRun, AChosenArchiverRunsWithoutASearch) {
  std::string archive = Write("SET.LZH", ArchiveOf(kw::MakeTinySet()));
  TempDir emptyPath;
  Fresh(Profile{.builtinArchivers = false}).process.environment["PATH"] = emptyPath.path();
  ProgramResult chosen = RunOnMachine({"/a1", archive});
  EXPECT_NE(chosen.out.find(">LFD.EXE e -mn2 " + archive), std::string::npos) << chosen.out;
  EXPECT_NE(chosen.out.find("Bad command or file name"), std::string::npos) << chosen.out;
  EXPECT_EQ(chosen.err.find("のどれか"), std::string::npos) << chosen.err;
  EXPECT_TRUE(Entries(tmp.path()).empty());
}

TEST_F(ArchiveRun, NoArchiverFoundEndsWithItsMessage) {
  std::string archive = Write("SET.LZH", ArchiveOf(kw::MakeTinySet()));
  TempDir emptyPath;
  Fresh(Profile{.builtinArchivers = false}).process.environment["PATH"] = emptyPath.path();
  ProgramResult searched = RunOnMachine({archive});
  EXPECT_EQ(searched.status, 1);
  EXPECT_EQ(searched.err, "LHE.COM,LFD.EXE,LHA.EXE のどれかにパスを通して下さい。");
  EXPECT_EQ(searched.out.find(">"), std::string::npos) << searched.out;
  EXPECT_TRUE(Entries(tmp.path()).empty());
}

TEST_F(ArchiveRun, NestedArchivesAreUnpackedAndLeaveNoArchiveBehind) {
  kw::Bytes inner = ArchiveOf(kw::MakeTinySet());
  kw::Bytes middle = kw::EncodeLzh({{.name = "INNER.LZH", .data = inner, .method = "-lh5-"}});
  std::string outer = Write("OUTER.LZH", kw::EncodeLzh({{.name = "MIDDLE.lzh", .data = middle}, {.name = "README.TXT", .data = {'h', 'i'}}}));
  Fresh();
  std::filesystem::current_path(sets.path());
  std::vector<std::string> words = {"/usr/local/bin/modavu", outer};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  ASSERT_EQ(ProcessArguments(static_cast<int>(argv.size()), argv.data()), 0);
  EXPECT_EQ(Entries(tmp.path() + "/ZEBTMP$0"),
            (std::vector<std::string>{"A.CEL", "B.CEL", "C.CEL", "README.TXT", "TINY.CNF", "TINY.KCF"}));
  EXPECT_STREQ(CnfFileName, "TINY.cnf");
  RemoveWorkDirectory();
  EXPECT_TRUE(Entries(tmp.path()).empty());
}

// A nested archive that stays would be found again and again: the loop stops at it.
TEST_F(ArchiveRun, NestedExtractionStopsAtAnArchiveThatCannotBeDeleted) {
  std::string outer = Write("OUTER.LZH", kw::EncodeLzh({{.name = "INNER.LZH", .data = ArchiveOf(kw::MakeTinySet())}}));
  Machine& m = Fresh();
  ASSERT_EQ(AddFileArgument(outer.c_str()), 0);
  std::string inner = tmp.File("ZEBTMP$0/INNER.LZH");
  fs::permissions(inner, fs::perms::owner_read);
  m.console.ClearOutput();
  ExtractNestedArchives();
  // It is read under a name of its own, which no archive's entry takes.
  EXPECT_EQ(m.console.Output(1), ">LHE.COM e -mn2 " + Work() + "\\INNER.$$$ " + Work() + "\\\n");
  EXPECT_EQ(m.console.Output(2), "Can't delete " + Work() + "\\INNER.$$$\n");
  fs::permissions(tmp.File("ZEBTMP$0/INNER.$$$"), fs::perms::owner_all);
  RemoveWorkDirectory();
  EXPECT_TRUE(Entries(tmp.path()).empty());
}

// Archives nested n deep inside the user's archive: L1.LZH holds L2.LZH and so on, the last one
// the set. Their names and what the user's archive holds.
kw::Bytes Chain(int n) {
  kw::Bytes archive = ArchiveOf(kw::MakeTinySet());
  for (int level = n; level >= 1; --level)
    archive = kw::EncodeLzh({{.name = "L" + std::to_string(level) + ".LZH", .data = archive}});
  return archive;
}

std::vector<char*> Words(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  return argv;
}

TEST_F(ArchiveRun, NestingIsFollowedEightArchivesDeepAndNoDeeper) {
  struct Case {
    int depth;
    std::vector<std::string> left;  // the work directory afterwards
    std::string err;
  };
  for (const Case& c : {Case{8, {"A.CEL", "B.CEL", "C.CEL", "TINY.CNF", "TINY.KCF"}, ""},
                        Case{9, {"L9.LZH"}, "\a" + Work() + "\\L9.LZH: nested more than 8 archives deep; not extracted\n"}}) {
    std::string outer = Write("OUTER.LZH", Chain(c.depth));
    Machine& m = Fresh();
    std::filesystem::current_path(sets.path());
    std::vector<std::string> words = {"/usr/local/bin/modavu", outer};
    std::vector<char*> argv = Words(words);
    ASSERT_EQ(ProcessArguments(static_cast<int>(argv.size()), argv.data()), 0);
    EXPECT_EQ(Entries(tmp.path() + "/ZEBTMP$0"), c.left) << c.depth;
    EXPECT_EQ(m.console.Output(2), c.err) << c.depth;
    RemoveWorkDirectory();
    EXPECT_TRUE(Entries(tmp.path()).empty());
  }
}

// FILL.CEL packs into the user's archive about 145 times: within what one archive may write, but
// written twice (once inside INNER.LZH, once out of it) more than 200 times the user's archive.
TEST_F(ArchiveRun, TheArchivesTogetherWriteNoMoreThan200TimesTheUsersArchive) {
  kw::Bytes fill(300000, 0);
  std::mt19937 random(5);
  for (size_t i = 0; i < fill.size(); i += 500) fill[i] = static_cast<uint8_t>(random());
  kw::Bytes next = kw::EncodeLzh({{.name = "NOTE.TXT", .data = {'h', 'i'}}});
  kw::Bytes inner = kw::EncodeLzh({{.name = "FILL.CEL", .data = fill}, {.name = "NEXT.LZH", .data = next}});
  struct Case {
    std::string method;  // of INNER.LZH in the user's archive
    std::vector<std::string> left;
    bool stopped;
  };
  for (const Case& c : {Case{"-lh0-", {"FILL.CEL", "NOTE.TXT"}, false}, Case{"-lh5-", {"FILL.CEL", "NEXT.LZH"}, true}}) {
    kw::Bytes user = kw::EncodeLzh({{.name = "INNER.LZH", .data = inner, .method = c.method}});
    if (c.stopped) {
      ASSERT_LT(user.size() * 200, 2 * fill.size());
    }
    ASSERT_GT(user.size() * 200, inner.size());
    std::string outer = Write("OUTER.LZH", user);
    Machine& m = Fresh();
    std::filesystem::current_path(sets.path());
    std::vector<std::string> words = {"/usr/local/bin/modavu", outer};
    std::vector<char*> argv = Words(words);
    ASSERT_EQ(ProcessArguments(static_cast<int>(argv.size()), argv.data()), 0);
    EXPECT_EQ(Entries(tmp.path() + "/ZEBTMP$0"), c.left) << c.method;
    EXPECT_EQ(m.console.Output(2), c.stopped ? "\a" + Work() + "\\NEXT.LZH: the archives wrote more than 1 GiB or 200 "
                                                  "times their own size in all; not extracted\n"
                                             : "")
        << c.method;
    RemoveWorkDirectory();
    EXPECT_TRUE(Entries(tmp.path()).empty());
  }
}

// What a host archiver or a command the user allowed may leave in the work directory: links to
// a folder and to a file outside. They go as links; what they point to stays.
TEST_F(ArchiveRun, ALinkInTheWorkDirectoryGoesAndWhatItPointsToStays) {
  std::string archive = Write("SET.LZH", ArchiveOf(kw::MakeTinySet()));
  TempDir outside;
  outside.Write("KEEP.TXT", "kept");
  fs::create_directory(outside.File("SUB"));
  outside.Write("SUB/DEEP.TXT", "kept too");
  Fresh();
  ASSERT_EQ(AddFileArgument(archive.c_str()), 0);
  fs::create_symlink(outside.path(), tmp.File("ZEBTMP$0/OUT"));
  fs::create_symlink(outside.File("KEEP.TXT"), tmp.File("ZEBTMP$0/KEEP.TXT"));
  fs::create_directory(tmp.File("ZEBTMP$0/INNER"));
  fs::create_symlink(outside.File("SUB"), tmp.File("ZEBTMP$0/INNER/SUB"));
  RemoveWorkDirectory();
  EXPECT_TRUE(Entries(tmp.path()).empty());
  EXPECT_EQ(ReadWholeFile(outside.File("KEEP.TXT")), "kept");
  EXPECT_EQ(ReadWholeFile(outside.File("SUB/DEEP.TXT")), "kept too");
}

TEST_F(ArchiveRun, AWorkDirectoryThatCannotBeMadeEndsWithAFailure) {
  std::string archive = Write("SET.LZH", ArchiveOf(kw::MakeTinySet()));
  ASSERT_TRUE(kw::WriteText(tmp.File("FILE"), "not a folder"));
  Fresh().process.environment["TMP"] = tmp.File("FILE");
  ProgramResult r = RunOnMachine({archive});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "テンポラリディレクトリの作成に失敗しました。\t'" + tmp.File("FILE") + "\\ZEBTMP$0'");
  EXPECT_EQ(Entries(tmp.path()), std::vector<std::string>{"FILE"});
}

TEST_F(ArchiveRun, ABareDriveForTheWorkDirectoryGetsNoBackslash) {
  Fresh();
  std::filesystem::current_path(tmp.path());
  std::strcpy(WorkDirectory, "C:");
  ASSERT_EQ(CreateWorkDirectory("SET.LZH"), 0);
  EXPECT_STREQ(WorkDirectory, "C:ZEBTMP$0");
  EXPECT_EQ(Entries(tmp.path()), std::vector<std::string>{"ZEBTMP$0"});
  RemoveWorkDirectory();
  EXPECT_TRUE(Entries(tmp.path()).empty());
}

TEST_F(ArchiveRun, ACommandLineThatWouldNotFitIsRefusedNotCut) {
  std::string deep = "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF/GGGGGGGG/HHHHHHHH/IIIIIIII";
  fs::create_directories(sets.File(deep));
  std::string archive = Write(deep + "/SET.LZH", ArchiveOf(kw::MakeTinySet()));
  Fresh();
  ProgramResult r = RunOnMachine({archive});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("\aCommand line too long"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(archive), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find(">LHE.COM"), std::string::npos) << r.out;
  EXPECT_TRUE(Entries(tmp.path()).empty());
}

TEST_F(ArchiveRun, AFailedLoadStillRemovesTheWorkDirectory) {
  kw::KissSet set = kw::MakeTinySet();
  set.files.erase(std::remove_if(set.files.begin(), set.files.end(), [](auto& f) { return f.first == "TINY.KCF"; }),
                  set.files.end());
  std::string archive = Write("SET.LZH", ArchiveOf(set));
  Fresh();
  ProgramResult r = RunOnMachine({archive});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Can't open " + Work() + "\\"), std::string::npos) << r.err;
  EXPECT_TRUE(Entries(tmp.path()).empty());
}

// BALLS.LZH: every entry comes out, the directory entries that carry the configuration and a
// palette included.
TEST(RealArchive, BallsExtractsWhole) {
  SKIP_WITHOUT_KISS_SETS();
  TempDir tmp;
  Machine& m = FreshMachine();
  m.process.environment["TMP"] = tmp.path();
  std::filesystem::current_path(tmp.path());
  std::string archive = KissSetsDir() + "/archives/BALLS.LZH";
  std::vector<std::string> words = {"/usr/local/bin/modavu", archive};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  ASSERT_EQ(ProcessArguments(static_cast<int>(argv.size()), argv.data()), 0);
  EXPECT_EQ(m.console.Output(2), "");
  std::string work = tmp.path() + "/ZEBTMP$0";
  EXPECT_EQ(Entries(work), (std::vector<std::string>{"BALL.BMP", "BALL.CEL", "BALL.GIF", "BALL.KCF", "BALLG.CEL",
                                                      "BALLG.GIF", "BALLG.KCF", "BALLR.CEL", "BALLR.GIF", "BALLR.KCF",
                                                      "BALLS.CNF", "README.TXT"}));
  EXPECT_EQ(fs::file_size(work + "/BALLS.CNF"), 42972u);
  EXPECT_EQ(ReadWholeFile(work + "/BALL.KCF").substr(0, 4), "KiSS");
  RemoveWorkDirectory();
  EXPECT_TRUE(Entries(tmp.path()).empty());
}

}  // namespace

namespace {

// How much of the rectangle is white, as a share of its pixels.
double WhiteShare(const RgbImage& image, int x1, int y1, int x2, int y2) {
  int white = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) {
      const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
      white += p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
  return static_cast<double>(white) / ((x2 - x1) * (y2 - y1));
}

// An archiver in the current folder, where a downloaded set is unpacked, came with the set: it
// runs only when the user agrees, asked on the text screen before the set is up, by the mouse or
// the keys. Refused, it is passed over for the next archiver, which unpacks the set.
TEST_F(ArchiveRun, AnArchiverInTheCurrentFolderRunsOnlyWhenTheUserAgrees) {
  struct Case {
    const char* name;
    const char* script;
    bool runs;
  };
  const Case cases[] = {
      {"no script to answer: no", "", false},
      {"a click on the first answer", "move 0 32\nclick left\n", true},
      {"down, down and RETURN", "key down\nkey down\nkey enter\n", true},
      {"the right button", "click right\n", false},
      {"ESC, after a look at the screen", "wait 100\nscreenshot asked.png\nkey esc\n", false},
  };
  const std::string archive = Write("SET.LZH", ArchiveOf(kw::MakeTinySet()));
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  const char* hostTmp = std::getenv("TMP");
  const std::string savedTmp = hostTmp ? hostTmp : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir here;
    // The headless run's machine takes its environment from the host's.
    setenv("TMP", tmp.path().c_str(), 1);
    unsetenv("TEMP");
    here.Write("LHE.COM", "#!/bin/sh\n: > '" + here.File("ran") + "'\n");
    chmod(here.File("LHE.COM").c_str(), 0755);
    std::vector<ScriptStep> steps;
    ASSERT_EQ(ParseScript(std::string(c.script), steps), "");
    for (ScriptStep& s : steps)
      if (s.action == ScriptAction::Screenshot) s.file = here.File(s.file);
    // Each case is a run of its own, from the program's start state.
    ResetProgram({});
    HeadlessLink link(steps, "");
    ASSERT_EQ(chdir(here.path().c_str()), 0);
    const ProgramResult r = RunHeadless(link, {archive});
    ASSERT_EQ(chdir(cwd), 0);
    if (hostTmp) setenv("TMP", savedTmp.c_str(), 1);
    else unsetenv("TMP");
    EXPECT_EQ(access(here.File("ran").c_str(), F_OK) == 0, c.runs) << r.out << r.err;
    if (!c.runs) {
      EXPECT_NE(r.out.find(">LFD.EXE e -mn2 " + archive), std::string::npos) << r.out << r.err;
      EXPECT_NE(r.out.find("Used Cells  : 3"), std::string::npos) << r.out;
    }
    if (std::string(c.script).find("screenshot") != std::string::npos) {
      RgbImage asked;
      ASSERT_TRUE(ReadPng(here.File("asked.png"), asked));
      EXPECT_EQ(asked.height, 400) << "the PC-98's own screen";
      EXPECT_GT(WhiteShare(asked, 200, 160, 440, 240), 0.5) << "the question's box in the middle";
    }
    EXPECT_TRUE(Entries(tmp.path()).empty());
  }
}

}  // namespace
