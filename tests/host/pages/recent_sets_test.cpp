// The list of recent sets: what a file of it reads as, how remembering orders and bounds it, where
// it is kept, that it is replaced whole, and that a place it cannot be written only gives a message.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/pages/recent_sets.h"
#include "support/program_harness.h"

namespace {

namespace fs = std::filesystem;
using Sets = std::vector<std::string>;

std::string Numbered(int n) { return "/sets/s" + std::to_string(n) + "/KISS.CNF"; }

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

struct LoadCase {
  const char* name;
  std::string text;
  Sets sets;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class RecentSetsLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(RecentSetsLoad, ReadsTheFileAsAList) {
  TempDir dir;
  dir.Write("recent", GetParam().text);
  EXPECT_EQ(RecentSets(dir.File("recent")).Load(), GetParam().sets);
}

std::string TwentyFive() {
  std::string text;
  for (int i = 0; i < 25; ++i) text += Numbered(i) + "\n";
  return text;
}

Sets FirstTwenty() {
  Sets sets;
  for (int i = 0; i < 20; ++i) sets.push_back(Numbered(i));
  return sets;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RecentSetsLoad,
    testing::Values(
        LoadCase{"Plain", "/a/DOLL.CNF\n/b/set.lzh\n", {"/a/DOLL.CNF", "/b/set.lzh"}},
        LoadCase{"NoLastLineBreak", "/a/DOLL.CNF\n/b/set.lzh", {"/a/DOLL.CNF", "/b/set.lzh"}},
        LoadCase{"EmptyFile", "", {}},
        LoadCase{"EmptyLines", "\n\n/a/DOLL.CNF\n\n\n/b/set.lzh\n\n", {"/a/DOLL.CNF", "/b/set.lzh"}},
        LoadCase{"CrLf", "/a/DOLL.CNF\r\n/b/set.lzh\r\n\r\n", {"/a/DOLL.CNF", "/b/set.lzh"}},
        LoadCase{"SpacesAndJapanese", "/home/u/My Sets/着せ替え 人形.cnf\n/home/u/キセカエ/SET.LZH\n",
                 {"/home/u/My Sets/着せ替え 人形.cnf", "/home/u/キセカエ/SET.LZH"}},
        LoadCase{"NotAbsolute", "DOLL.CNF\n./a.cnf\n~/b.cnf\n /c.cnf\n/d/ok.cnf\n", {"/d/ok.cnf"}},
        LoadCase{"ListedOnceAndNormal", "/a/./x/../DOLL.CNF\n/a/DOLL.CNF\n//b//c.cnf\n", {"/a/DOLL.CNF", "/b/c.cnf"}},
        LoadCase{"MoreThanTwenty", TwentyFive(), FirstTwenty()},
        LoadCase{"TwentyAfterSkippedLines", "\nrelative\n" + TwentyFive(), FirstTwenty()}));

TEST(RecentSets, AMissingFileOrNoPlaceHoldsNone) {
  TempDir dir;
  EXPECT_TRUE(RecentSets(dir.File("nothing/recent")).Load().empty());
  RecentSets nowhere("");
  EXPECT_TRUE(nowhere.Load().empty());
  EXPECT_EQ(nowhere.Remember("/a/DOLL.CNF"), "");
}

TEST(RecentSets, RememberPutsTheNewestFirstOnceAndKeepsTwenty) {
  TempDir dir;
  RecentSets recent(dir.File("state/modavu/recent"));
  EXPECT_EQ(recent.Remember("/a/DOLL.CNF"), "");
  EXPECT_EQ(recent.Remember("/b/set.lzh"), "");
  EXPECT_EQ(ReadWholeFile(recent.File()), "/b/set.lzh\n/a/DOLL.CNF\n");

  // The same set by another spelling of its path moves to the front instead of coming twice.
  EXPECT_EQ(recent.Remember("/a/x/.././/DOLL.CNF"), "");
  EXPECT_EQ(recent.Load(), (Sets{"/a/DOLL.CNF", "/b/set.lzh"}));

  for (int i = 0; i < 25; ++i) EXPECT_EQ(recent.Remember(Numbered(i)), "");
  Sets expected;
  for (int i = 24; i >= 5; --i) expected.push_back(Numbered(i));
  EXPECT_EQ(recent.Load(), expected);
  const std::string text = ReadWholeFile(recent.File());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 20);

  EXPECT_EQ(recent.Remember(Numbered(10)), "");
  EXPECT_EQ(recent.Load().front(), Numbered(10));
  EXPECT_EQ(recent.Load().size(), RecentSets::kKept);
  EXPECT_EQ(recent.Load()[1], Numbered(24));
}

TEST(RecentSets, ARelativePathIsRememberedAbsolute) {
  TempDir dir, sets;
  fs::create_directories(sets.File("My Sets"));
  ASSERT_EQ(chdir(sets.path().c_str()), 0);
  RecentSets recent(dir.File("recent"));
  EXPECT_EQ(recent.Remember("My Sets/./人形.cnf"), "");
  EXPECT_EQ(recent.Load(), Sets{sets.File("My Sets/人形.cnf")});
}

TEST(RecentSets, RememberKeepsWhatAnotherProcessWroteMeanwhile) {
  TempDir dir;
  RecentSets first(dir.File("recent")), second(dir.File("recent"));
  EXPECT_EQ(first.Remember("/a/DOLL.CNF"), "");
  EXPECT_EQ(second.Remember("/b/set.lzh"), "");
  EXPECT_EQ(first.Remember("/c/kiss.cnf"), "");
  EXPECT_EQ(first.Load(), (Sets{"/c/kiss.cnf", "/b/set.lzh", "/a/DOLL.CNF"}));
}

TEST(RecentSets, APathWithALineBreakIsNotKept) {
  TempDir dir;
  RecentSets recent(dir.File("recent"));
  EXPECT_EQ(recent.Remember("/a/DOLL.CNF"), "");
  EXPECT_EQ(recent.Remember("/a/evil\n/etc/passwd"), "");
  EXPECT_EQ(recent.Load(), Sets{"/a/DOLL.CNF"});
}

TEST(RecentSets, ProcessesRememberingAtOnceLeaveAWholeFileWithEveryEntry) {
  TempDir dir;
  const std::string file = dir.File("modavu/recent");
  constexpr int kProcesses = 8, kTimes = 20;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      RecentSets recent(file);
      bool quiet = true;
      for (int t = 0; t < kTimes; ++t) quiet = recent.Remember(Numbered(p)).empty() && quiet;
      _exit(quiet ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  Sets sets = RecentSets(file).Load();
  std::sort(sets.begin(), sets.end());
  Sets all;
  for (int p = 0; p < kProcesses; ++p) all.push_back(Numbered(p));
  EXPECT_EQ(sets, all);
  std::string lines;
  for (const std::string& s : RecentSets(file).Load()) lines += s + "\n";
  EXPECT_EQ(ReadWholeFile(file), lines);
  EXPECT_EQ(FolderNames(dir.File("modavu")), std::vector<std::string>{"recent"});
}

TEST(RecentSets, TheFolderIsMadePrivateAndHoldsNoTemporaryFile) {
  TempDir dir;
  RecentSets recent(dir.File("state/modavu/recent"));
  EXPECT_EQ(recent.Remember("/a/DOLL.CNF"), "");
  for (const char* folder : {"state", "state/modavu"}) {
    struct stat st;
    ASSERT_EQ(stat(dir.File(folder).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
  }
  EXPECT_EQ(recent.Remember("/b/set.lzh"), "");
  EXPECT_EQ(FolderNames(dir.File("state/modavu")), std::vector<std::string>{"recent"});
}

TEST(RecentSets, AFileWhereTheFolderShouldBeGivesOneMessage) {
  TempDir dir;
  dir.Write("modavu", "not a folder");
  RecentSets recent(dir.File("modavu/recent"));
  EXPECT_EQ(recent.Remember("/a/DOLL.CNF"),
            "cannot remember the set in " + dir.File("modavu/recent") + ": Not a directory");
  // Said once: a later set shown in the same process says nothing more.
  EXPECT_EQ(recent.Remember("/b/set.lzh"), "");
  EXPECT_EQ(ReadWholeFile(dir.File("modavu")), "not a folder");
  EXPECT_TRUE(recent.Load().empty());
}

TEST(RecentSets, AListThatCannotBeReplacedLeavesNoTemporaryFile) {
  TempDir dir;
  fs::create_directories(dir.File("modavu/recent"));
  RecentSets recent(dir.File("modavu/recent"));
  const std::string message = recent.Remember("/a/DOLL.CNF");
  EXPECT_EQ(message.rfind("cannot remember the set in " + dir.File("modavu/recent") + ": ", 0), 0u) << message;
  EXPECT_EQ(FolderNames(dir.File("modavu")), std::vector<std::string>{"recent"});
}

TEST(RecentSets, AReadOnlyFolderGivesAMessage) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempDir dir;
  fs::create_directories(dir.File("modavu"));
  ASSERT_EQ(chmod(dir.File("modavu").c_str(), 0500), 0);
  RecentSets recent(dir.File("modavu/recent"));
  EXPECT_EQ(recent.Remember("/a/DOLL.CNF"),
            "cannot remember the set in " + dir.File("modavu/recent") + ": Permission denied");
  chmod(dir.File("modavu").c_str(), 0700);
}

struct PlaceCase {
  const char* xdgStateHome;
  const char* home;
  std::string file;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << "XDG_STATE_HOME=" << (c.xdgStateHome ? c.xdgStateHome : "(unset)")
      << " HOME=" << (c.home ? c.home : "(unset)");
}

class RecentSetsPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(RecentSetsPlace, FollowsTheBaseDirectoryRule) {
  EXPECT_EQ(RecentSetsFile(GetParam().xdgStateHome, GetParam().home), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, RecentSetsPlace,
    testing::Values(PlaceCase{"/x/state", "/home/u", "/x/state/modavu/recent"},
                    PlaceCase{"/x/state/", "/home/u", "/x/state/modavu/recent"},
                    PlaceCase{"/x/state", nullptr, "/x/state/modavu/recent"},
                    PlaceCase{nullptr, "/home/u", "/home/u/.local/state/modavu/recent"},
                    PlaceCase{"", "/home/u", "/home/u/.local/state/modavu/recent"},
                    PlaceCase{"state", "/home/u", "/home/u/.local/state/modavu/recent"},
                    PlaceCase{"~/state", "/home/u/", "/home/u/.local/state/modavu/recent"},
                    PlaceCase{nullptr, nullptr, ""},
                    PlaceCase{"relative", "", ""},
                    PlaceCase{nullptr, "home/u", ""}));

TEST(RecentSetsPlace, ComesFromTheEnvironment) {
  TempDir home, state;
  setenv("HOME", home.path().c_str(), 1);
  unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(RecentSetsFile(), home.File(".local/state/modavu/recent"));
  setenv("XDG_STATE_HOME", state.path().c_str(), 1);
  EXPECT_EQ(RecentSetsFile(), state.File("modavu/recent"));
  RecentSets recent(RecentSetsFile());
  EXPECT_EQ(recent.Remember("/a/DOLL.CNF"), "");
  EXPECT_EQ(ReadWholeFile(state.File("modavu/recent")), "/a/DOLL.CNF\n");
  EXPECT_FALSE(fs::exists(home.File(".local")));
}

TEST(ExistingSets, LeavesOutWhatIsNoFileNow) {
  TempDir dir;
  dir.Write("DOLL.CNF", "");
  dir.Write("set.lzh", "");
  fs::create_directories(dir.File("folder.cnf"));
  EXPECT_EQ(ExistingSets({dir.File("gone.cnf"), dir.File("set.lzh"), dir.File("folder.cnf"), dir.File("DOLL.CNF")}),
            (Sets{dir.File("set.lzh"), dir.File("DOLL.CNF")}));
}

}  // namespace
