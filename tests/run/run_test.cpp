// The whole program from the banner to the exit status: stopping early, failing at each start-up
// step with its message, the statistics after a load, and bad input that must end in a message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "kisswriter/kiss_writer.h"
#include "input/mouse_interrupts.h"
#include "pc98/machine/dos_process.h"
#include "pc98/dos/machine_calls.h"
#include "support/program_harness.h"

namespace {

namespace kw = kisswriter;

constexpr uint8_t kEsc = 0x1B;
const std::regex kBanner("^MODAVU [0-9]+\\.[0-9]+\\.[0-9]+\n");

kw::Palette SixteenColours() {
  return kw::Palette::Make(12, 16, 10, [](int g, int c) {
    return kw::Rgb{static_cast<uint8_t>(c * 16), static_cast<uint8_t>(g * 16), 0};
  });
}

// 10 cels in 4 objects with 2 palette files of 16 colours each.
kw::KissSet StatisticsSet() {
  kw::KissSet set;
  set.cnfName = "STATS.CNF";
  set.cnf.Playfield(448, 320).Palette("P0.KCF").Palette("P1.KCF");
  const int objects[10] = {0, 0, 0, 1, 1, 2, 2, 2, 3, 3};
  for (int i = 0; i < 10; ++i) {
    std::string name = "C" + std::to_string(i) + ".CEL";
    set.cnf.Cel({.object = objects[i], .file = name, .palette = i % 2});
    set.AddCel(name, kw::Cel::Filled(4, 8 + i, 6, 1));
  }
  const kw::Position positions[] = {{10, 10}, {20, 20}, {30, 30}, {40, 40}};
  set.cnf.Set(0, positions);
  set.AddPalette("P0.KCF", SixteenColours()).AddPalette("P1.KCF", SixteenColours());
  return set;
}

// A whole run on a fresh machine, with ESC typed ahead so that the viewer, once reached, quits.
ProgramResult RunAndQuit(const std::vector<std::string>& args, const Profile& profile = {}) {
  FreshMachine(profile).console.PushKey(kEsc);
  return RunOnMachine(args);
}

std::string WriteSetInto(const TempDir& dir, const kw::KissSet& set) {
  EXPECT_TRUE(kw::WriteSet(dir.path(), set));
  return dir.File(set.cnfName);
}

TEST(Run, PrintsTheStatisticsOfTheLoadedSet) {
  TempDir dir;
  std::string cnf = WriteSetInto(dir, StatisticsSet());
  ProgramResult r = RunAndQuit({cnf});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(std::regex_search(r.out, kBanner)) << r.out;
  EXPECT_NE(r.out.find("\nConfiguration file '" + cnf + "'\nNow loading...\r"), std::string::npos) << r.out;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      r.out, m,
      std::regex("Now loading\\.\\.\\.\rScreen size : \\(448,320\\)\nUsed Buffer : ([0-9]+) \\(\\* 64Kbytes\\)\n"
                 "Used EMS    : 16 Kbytes\nUsed Cells  : 10\nUsed Objects: 4\n"
                 "Used Palette: 2 file\\(s\\), 31 color\\(s\\)\n$")))
      << r.out;
  int buffers = std::stoi(m[1]);
  EXPECT_GE(buffers, 1);
  EXPECT_LE(buffers, 10);
}

// The host ends the program from a yield once the viewer has hooked the mouse, as a closed
// window does when the program does not answer.
class EndWhenMouseHooked : public HostLink {
 public:
  explicit EndWhenMouseHooked(FarPtr original) : original_(original) {}
  void OnYield(Machine&) override {
    if (DosGetVect(kMouseVector) != original_) DosExit(0);
  }

 private:
  FarPtr original_;
};

TEST(Run, GivesBackTheEmsHandleAndTheVectorsAtEveryExit) {
  TempDir dir;
  std::string good = WriteSetInto(dir, StatisticsSet());
  const FarPtr original{0x0040, 0xF800};
  struct Case {
    const char* what;
    std::string cnf;
    bool endedByHost;
    int status;
  };
  for (const Case& c : {Case{"a normal run", good, false, 0}, Case{"a missing configuration", dir.File("MISSING.CNF"), false, 1},
                        Case{"ended in the viewer", good, true, 0}}) {
    SCOPED_TRACE(c.what);
    Machine& m = FreshMachine();
    if (!c.endedByHost) m.console.PushKey(kEsc);
    EndWhenMouseHooked host(original);
    if (c.endedByHost) m.host = &host;
    uint16_t handlesBefore = m.ems->HandleCount();
    for (uint8_t vector : {uint8_t{6}, kMouseVector, kMouseServiceVector}) DosSetVect(vector, original);
    ProgramResult r = RunOnMachine({c.cnf});
    m.host = nullptr;
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(m.ems->HandleCount(), handlesBefore);
    for (uint8_t vector : {uint8_t{6}, kMouseVector, kMouseServiceVector}) {
      EXPECT_EQ(DosGetVect(vector), original) << "vector " << int(vector);
    }
  }
}

struct ExitCase {
  std::string name;
  std::vector<std::string> args;  // "SET" stands for the statistics set's configuration
  Profile profile;
  int status;
  std::string err;  // "" = nothing on standard error
  bool usage;       // the usage text was printed
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ExitStatus : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitStatus, EndsWithItsMessageAndStatus) {
  TempDir dir;
  std::string cnf = WriteSetInto(dir, StatisticsSet());
  std::vector<std::string> args;
  for (const std::string& a : GetParam().args) args.push_back(a == "SET" ? cnf : a);
  ProgramResult r = RunAndQuit(args, GetParam().profile);
  EXPECT_EQ(r.status, GetParam().status);
  EXPECT_EQ(r.err, GetParam().err);
  EXPECT_TRUE(std::regex_search(r.out, kBanner)) << r.out;
  EXPECT_EQ(r.out.find("Usage: MODAVU") != std::string::npos, GetParam().usage) << r.out;
  // Failures before the load never get as far as naming the configuration.
  if (GetParam().status != 0 || GetParam().usage) {
    EXPECT_EQ(r.out.find("Configuration file"), std::string::npos) << r.out;
  }
}

Profile NoEms() { return Profile{.emsPresent = false}; }
Profile OldEms() { return Profile{.emsVersion = 0x32}; }
Profile FullEms() { return Profile{.emsFreePages = 0}; }
Profile SmallHeap() { return Profile{.heapBytes = 32 * 1024}; }

INSTANTIATE_TEST_SUITE_P(
    Cases, ExitStatus,
    testing::Values(
        // Usage anywhere on the line stops before expanded memory is touched.
        ExitCase{"UsageAlone", {"/?"}, NoEms(), 0, "", true},
        ExitCase{"UsageAfterTheConfiguration", {"SET", "/?"}, NoEms(), 0, "", true},
        ExitCase{"UsageAsH", {"-h", "SET"}, NoEms(), 0, "", true},
        ExitCase{"UsageAmongOptions", {"/c", "/H", "/t"}, {}, 0, "", true},
        ExitCase{"NoEmsDriver", {"SET"}, NoEms(), 1, "EMS error\n", false},
        ExitCase{"NoEmsDriverBeforeTheConfigurationIsRead", {"MISSING.CNF"}, NoEms(), 1, "EMS error\n", false},
        ExitCase{"Ems32", {"SET"}, OldEms(), 1, "EMS error\n", false},
        ExitCase{"NoFreeEmsPage", {"SET"}, FullEms(), 1, "_EMS_alloc error\a\n", false},
        ExitCase{"CountingPassOutOfMemory", {"SET"}, SmallHeap(), 1, "Not enough memory\n", false},
        ExitCase{"Loaded", {"SET"}, {}, 0, "", false}),
    [](const testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

TEST(Run, AMissingConfigurationIsNamedInTheMessage) {
  TempDir dir;
  ProgramResult r = RunAndQuit({dir.File("NONE.CNF")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Can't open " + dir.File("NONE.CNF") + "\n");
}

TEST(Run, NoArgumentsInADirectoryWithoutConfigurationFails) {
  TempDir dir;
  std::filesystem::current_path(dir.path());
  ProgramResult r = RunAndQuit({});
  EXPECT_EQ(r.status, 1);
  // What was looked for, and where, since there is no name to show.
  EXPECT_EQ(r.err, "Can't open kiss.cnf or *.cnf in " + dir.path() + "\n");
}

TEST(Run, FindsKissCnfWithoutArguments) {
  TempDir dir;
  kw::KissSet set = StatisticsSet();
  set.cnfName = "KISS.CNF";
  WriteSetInto(dir, set);
  std::filesystem::current_path(dir.path());
  ProgramResult r = RunAndQuit({"/c"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Configuration file 'kiss.cnf'\n"), std::string::npos) << r.out;
}

// Bad input ends with the program's own message and status; it never crashes. After a load the
// statistics are printed; after a failed load the load's closing bell line, without them.
void ExpectOrderlyEnd(const ProgramResult& r, int status) {
  EXPECT_EQ(r.status, status) << r.err;
  const bool statistics = r.out.find("Used Cells  : ") != std::string::npos;
  EXPECT_EQ(statistics, status == 0) << r.out;
  if (status != 0) {
    EXPECT_TRUE(r.err.ends_with("\a\n")) << r.err;
  }
}

// A cel or palette file cut short is read as far as it goes; the set loads all the same. Cut to
// 3 bytes, the cel's "KiS" is no header, so its first bytes are read as an old layout's size.
TEST(BadInput, TruncatedCelAndPaletteFilesStillLoad) {
  struct Case {
    size_t keep;
    std::string screen;
    std::string err;
  };
  const Case cases[] = {
      {0, "(448,320)", ""},
      {3, "(26955,320)", "STATS.CNF(7): セルのファイルが大きすぎます。画面を広げます。\n"},
      {10, "(448,320)", ""},
      {33, "(448,320)", ""},
      {40, "(448,320)", ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    kw::KissSet set = StatisticsSet();
    for (auto& [name, bytes] : set.files)
      if (name == "C3.CEL" || name == "P1.KCF") bytes = kw::Truncated(bytes, c.keep);
    ProgramResult r = RunAndQuit({WriteSetInto(dir, set)});
    SCOPED_TRACE("kept " + std::to_string(c.keep) + " bytes");
    ExpectOrderlyEnd(r, 0);
    EXPECT_EQ(r.err, c.err);
    EXPECT_NE(r.out.find("Screen size : " + c.screen + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Used Cells  : 10\nUsed Objects: 4\nUsed Palette: 2 file(s), 31 color(s)\n"), std::string::npos)
        << r.out;
  }
}

// A pipe or a device in a set's place must not keep the program waiting or reading for ever.
TEST(BadInput, PipesAndDevicesAnswerAsMissingFiles) {
  TempDir dir;
  kw::KissSet set = StatisticsSet();
  std::erase_if(set.files, [](const auto& file) { return file.first == "C3.CEL" || file.first == "P1.KCF"; });
  const std::string cnf = WriteSetInto(dir, set);
  ASSERT_EQ(mkfifo(dir.File("C3.CEL").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(dir.File("P1.KCF").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.File("ZERO.CNF"));

  ProgramResult r = RunAndQuit({cnf});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("P1.KCF"), std::string::npos) << r.err;

  std::filesystem::remove(dir.File("P1.KCF"));
  std::filesystem::create_symlink(dir.File("P0.KCF"), dir.File("P1.KCF"));
  r = RunAndQuit({cnf});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("C3.CEL"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("Used Cells  : 9\n"), std::string::npos) << r.out;

  r = RunAndQuit({dir.File("ZERO.CNF")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Can't open " + dir.File("ZERO.CNF") + "\n");
}

TEST(BadInput, AHugeCelRunsOutOfExpandedMemory) {
  TempDir dir;
  kw::KissSet set = StatisticsSet();
  set.AddFile("HUGE.CEL", kw::EncodeCelHeader({.depth = 8, .width = 65535, .height = 65535}));
  set.cnf.Cel({.object = 4, .file = "HUGE.CEL"});
  ProgramResult r = RunAndQuit({WriteSetInto(dir, set)});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("EMS not enough\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.substr(r.err.size() - 2), "\a\n");
}

TEST(BadInput, APaletteOfTooManyColoursStopsTheLoad) {
  TempDir dir;
  kw::KissSet set = StatisticsSet();
  for (auto& [name, bytes] : set.files)
    if (name == "P1.KCF") bytes = kw::EncodePaletteHeader({.colorsPerGroup = 65535, .groupCount = 65535});
  ProgramResult r = RunAndQuit({WriteSetInto(dir, set)});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Too many colors"), std::string::npos) << r.err;
}

TEST(BadInput, BinaryGarbageAsConfiguration) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    TempDir dir;
    std::string garbage;
    uint32_t x = seed;
    for (int i = 0; i < 20000; ++i) {
      x = x * 1103515245u + 12345u;
      garbage += static_cast<char>(x >> 23);
    }
    dir.Write("JUNK.CNF", garbage);
    ProgramResult r = RunAndQuit({dir.File("JUNK.CNF")});
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Lines of no known kind are reported and passed over; what is left of the set is shown.
    ExpectOrderlyEnd(r, 0);
    EXPECT_NE(r.err.find("JUNK.CNF(1): \aSyntax error\n"), std::string::npos) << r.err;
  }
}

TEST(BadInput, ALongCommentAndALongCelFileName) {
  TempDir dir;
  kw::KissSet set = StatisticsSet();
  set.cnf.Comment(std::string(320, 'c')).Line("#7 " + std::string(120, 'N') + ".CEL");
  ProgramResult r = RunAndQuit({WriteSetInto(dir, set)});
  // The cel whose file cannot be named is dropped with a warning; the rest of the set loads.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Ignoring the unloaded cells.\n"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("Used Cells  : 10\n"), std::string::npos) << r.out;
}

TEST(BadInput, LongSetAndCelLines) {
  struct Case {
    std::string line;
    int status;
    std::string err;
  };
  // Each line is read as its first 253 characters.
  const Case cases[] = {
      {"$0 " + std::string(300, '1'), 1, "STATS.CNF(15): ',' expected\n\a\n"},
      {"$0" + std::string(300, ' ') + "1,1", 0, ""},
      {"#1 C1.CEL :" + std::string(400, '9'), 0, ""},
      {"(" + std::string(300, '6'), 1, "STATS.CNF(15): Bad format\n\a\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    kw::KissSet set = StatisticsSet();
    set.cnf.Line(c.line);
    ProgramResult r = RunAndQuit({WriteSetInto(dir, set)});
    SCOPED_TRACE(c.line.substr(0, 12));
    ExpectOrderlyEnd(r, c.status);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(BadInput, AnArgumentOfManyCharacters) {
  TempDir dir;
  std::string arg = dir.path() + "/" + std::string(120, 'd') + "/" + std::string(90, 'n') + ".cnf";
  ProgramResult r = RunAndQuit({arg, "/w" + std::string(200, 'w'), "/editor=" + std::string(200, 'e')});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Can't open ", 0), 0u) << r.err;
}

}  // namespace
