// DOS services over the host file system: name lookup, patterns, text mode, renames.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "pc98/dos/dos_file.h"
#include "pc98/machine/dos_path.h"
#include "pc98/dos/dos_search.h"
#include "support/program_harness.h"

TEST(DosPath, LooksUpEveryComponentIgnoringCase) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("Sets/Doll"));
  dir.Write("Sets/Doll/BODY.KCF", "x");
  EXPECT_EQ(ResolveDosPath(dir.path() + "\\sets\\DOLL\\body.kcf"), dir.File("Sets/Doll/BODY.KCF"));
  EXPECT_EQ(ResolveDosPath("C:" + dir.path() + "/SETS/doll/Body.Kcf"), dir.File("Sets/Doll/BODY.KCF"));
}

TEST(DosPath, ExactMatchWinsOverOtherCase) {
  TempDir dir;
  dir.Write("a.cnf", "lower");
  dir.Write("A.CNF", "upper");
  EXPECT_EQ(ResolveDosPath(dir.File("A.CNF")), dir.File("A.CNF"));
  EXPECT_EQ(ResolveDosPath(dir.File("a.cnf")), dir.File("a.cnf"));
}

TEST(DosPath, MissingNamesAreKeptForCreation) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("Work"));
  EXPECT_EQ(ResolveDosPath(dir.path() + "\\WORK\\NEW.CNF"), dir.File("Work/NEW.CNF"));
}

TEST(DosPath, Patterns) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"shirt.cel", "*.CEL", true},  {"SHIRT.CEL", "*.cel", true}, {"shirt.kcf", "*.CEL", false},
      {"doll.cnf", "D*.*", true},    {"a.cnf", "D*.*", false},     {"kiss.cnf", "KISS.CNF", true},
      {"ab.cnf", "A?.CNF", true},    {"a.cnf", "A?.CNF", true},    {"abc.cnf", "A?.CNF", false},
      {"noext", "*.CEL", false},     {"noext", "*.*", true},       {"x.lzh", "*.LZH", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST(DosSearch, FilesComeInStableOrderAndDirectoriesOnlyWhenAsked) {
  FreshMachine();
  TempDir dir;
  for (const char* n : {"b.cel", "A.CEL", "c.CEL", "notes.txt"}) dir.Write(n, "");
  std::filesystem::create_directories(dir.File("sub.cel"));
  DosFindData data;
  std::vector<std::string> names;
  for (int r = DosFindFirst((dir.path() + "\\*.CEL").c_str(), 0, data); r == 0; r = DosFindNext(data))
    names.push_back(data.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A.CEL", "b.cel", "c.CEL"}));

  names.clear();
  for (int r = DosFindFirst((dir.path() + "\\*.CEL").c_str(), kAttrDirectory, data); r == 0; r = DosFindNext(data))
    names.push_back(data.name);
  EXPECT_EQ(names.size(), 4u);
  EXPECT_NE(DosFindFirst((dir.path() + "\\*.KCF").c_str(), 0, data), 0);
}

// DOS knows no links: a host link is seen as the one entry it is, a file that reads as what it
// points to (when that is a file), never as a directory to go into; deleting it takes the link.
TEST(DosSearch, ALinkIsAFileEntryAndIsDeletedAsALink) {
  FreshMachine();
  TempDir dir, outside;
  outside.Write("KEEP.TXT", "kept");
  std::filesystem::create_directory(outside.File("SUB"));
  chmod(outside.File("KEEP.TXT").c_str(), 0444);
  struct Case {
    std::string name, target;
    uint32_t size;
  };
  for (const Case& c : {Case{"FOLDER", outside.path(), 0}, Case{"FILE.TXT", outside.File("KEEP.TXT"), 4},
                        Case{"GONE.TXT", outside.File("MISSING"), 0}, Case{"LOOP", dir.File("LOOP"), 0}}) {
    std::filesystem::create_symlink(c.target, dir.File(c.name));
    DosFindData data;
    ASSERT_EQ(DosFindFirst(dir.File(c.name).c_str(), kAttrDirectory, data), 0) << c.name;
    EXPECT_STREQ(data.name, c.name.c_str());
    EXPECT_EQ(data.attrib, kAttrArchive) << c.name;
    EXPECT_EQ(data.size, c.size) << c.name;
    EXPECT_EQ(DosAccess(dir.File(c.name).c_str()), 0) << c.name;
    EXPECT_EQ(DosDelete(dir.File(c.name).c_str()), 0) << c.name;
    EXPECT_FALSE(std::filesystem::is_symlink(dir.File(c.name))) << c.name;
  }
  EXPECT_EQ(ReadWholeFile(outside.File("KEEP.TXT")), "kept");
  EXPECT_TRUE(std::filesystem::is_directory(outside.File("SUB")));
  chmod(outside.File("KEEP.TXT").c_str(), 0644);
}

TEST(DosFile, TextModeTurnsCrLfIntoLfAndStopsAtCtrlZ) {
  FreshMachine();
  TempDir dir;
  dir.Write("t.cnf", "one\r\ntwo\nthree\r\x1Ahidden\n");
  DosFile* f = DosOpen(dir.File("T.CNF").c_str(), "r");
  ASSERT_NE(f, nullptr);
  char line[16];
  std::vector<std::string> lines;
  while (DosGets(line, sizeof line, f)) lines.push_back(line);
  DosClose(f);
  EXPECT_EQ(lines, (std::vector<std::string>{"one\n", "two\n", "three\r"}));
}

TEST(DosFile, LongLinesComeInPiecesOfTheBufferSize) {
  FreshMachine();
  TempDir dir;
  dir.Write("long.txt", std::string(10, 'x') + "\n");
  DosFile* f = DosOpen(dir.File("long.txt").c_str(), "r");
  char buf[5];
  std::vector<std::string> pieces;
  while (DosGets(buf, sizeof buf, f)) pieces.push_back(buf);
  DosClose(f);
  EXPECT_EQ(pieces, (std::vector<std::string>{"xxxx", "xxxx", "xx\n"}));
}

TEST(DosFile, TextWritesEndLinesWithCrLfBinaryKeepsBytes) {
  FreshMachine();
  TempDir dir;
  DosFile* f = DosOpen(dir.File("out.cnf").c_str(), "w");
  DosPrintf(f, "#%d a.cel\n", 3);
  DosClose(f);
  EXPECT_EQ(ReadWholeFile(dir.File("out.cnf")), "#3 a.cel\r\n");
  f = DosOpen(dir.File("out.bin").c_str(), "wb");
  DosPuts("a\nb", f);
  DosClose(f);
  EXPECT_EQ(ReadWholeFile(dir.File("out.bin")), "a\nb");
}

TEST(DosFile, RenameRefusesAnExistingTarget) {
  FreshMachine();
  TempDir dir;
  dir.Write("a.cnf", "a");
  dir.Write("a.bak", "b");
  EXPECT_NE(DosRename(dir.File("a.cnf").c_str(), dir.File("A.BAK").c_str()), 0);
  EXPECT_EQ(ReadWholeFile(dir.File("a.bak")), "b");
  EXPECT_EQ(DosRename(dir.File("A.CNF").c_str(), dir.File("b.cnf").c_str()), 0);
  EXPECT_EQ(ReadWholeFile(dir.File("b.cnf")), "a");
}

TEST(DosFile, OnlyRegularFilesOpen) {
  FreshMachine();
  TempDir dir;
  dir.Write("DOLL.CNF", "x");
  std::filesystem::create_directory(dir.File("SUB"));
  ASSERT_EQ(mkfifo(dir.File("PIPE.CEL").c_str(), 0600), 0);
  // Held open for writing here, so that an open of the pipe would not wait but succeed.
  const int writer = open(dir.File("PIPE.CEL").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  std::filesystem::create_symlink("/dev/zero", dir.File("ZERO.CNF"));
  std::filesystem::create_symlink(dir.File("DOLL.CNF"), dir.File("LINK.CNF"));
  struct Case {
    std::string path;
    const char* mode;
    bool opens;
  };
  for (const Case& c : {Case{dir.File("DOLL.CNF"), "r", true}, Case{dir.File("LINK.CNF"), "rb", true},
                        Case{dir.File("NEW.CNF"), "w", true}, Case{dir.File("missing.cnf"), "r", false},
                        Case{dir.path(), "r", false}, Case{dir.File("SUB"), "w", false},
                        Case{dir.File("PIPE.CEL"), "rb", false}, Case{dir.File("PIPE.CEL"), "w", false},
                        Case{"/dev/null", "r", false}, Case{dir.File("ZERO.CNF"), "r", false}}) {
    DosFile* f = DosOpen(c.path.c_str(), c.mode);
    EXPECT_EQ(f != nullptr, c.opens) << c.path << " " << c.mode;
    if (f) DosClose(f);
  }
  close(writer);
}

TEST(DosFile, AWriteThatFailsIsReportedAtTheLatestOnClose) {
  FreshMachine();
  TempDir dir;
  // A file size limit refuses the bytes past it, as a full disk does. The limit and the signal's
  // handler go back afterwards, so that the tests after this one in the same process write whole.
  struct FileSizeLimit {
    rlimit before{};
    void (*handler)(int) = signal(SIGXFSZ, SIG_IGN);
    FileSizeLimit() { getrlimit(RLIMIT_FSIZE, &before); }
    ~FileSizeLimit() {
      setrlimit(RLIMIT_FSIZE, &before);
      signal(SIGXFSZ, handler);
    }
  } restored;
  const rlimit limit{1024, restored.before.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  DosFile* f = DosOpen(dir.File("FULL.BIN").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::string block(64 * 1024, 'x');
  DosWrite(block.data(), 1, block.size(), f);
  EXPECT_NE(DosClose(f), 0);
}
