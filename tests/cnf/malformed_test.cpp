// Malformed configurations and cel files: long names and paths, long lines, binary garbage, and
// more cel files than the cel-file table holds. Each must give the program's message, or load,
// and never write past a buffer or a table.
#include <random>
#include <regex>

#include "set_fixture.h"
#include "pc98/dos/machine_calls.h"

namespace {

TEST_F(SetTest, OverlongCelNameIsRefusedAndLoadingGoesOn) {
  std::string longName(85, 'n');
  kw::KissSet set = SetWithLines({"#0 " + longName + ".cel :1", "#1 a.cel"});
  set.AddCel("A.CEL", kw::Cel::Filled(4, 2, 2, 1));
  ASSERT_EQ(Load(set).load, 0);
  EXPECT_EQ(Err(), "TEST.CNF(2): File name too long\n\aIgnoring the unloaded cells.\n");
  EXPECT_EQ(CelCount, 2);
  EXPECT_EQ(CelTable[1].objectIndex, ObjectNumberMap[1]);
  // The object of the refused line still exists.
  EXPECT_EQ(ObjectCount, 3);
}

TEST_F(SetTest, NameOfSeventyNineCharactersStillFits) {
  std::string name = std::string(75, 'N') + ".CEL";
  kw::KissSet set = SetWithLines({"#0 " + name});
  set.AddCel(name, kw::Cel::Filled(4, 2, 2, 1));
  ASSERT_EQ(Load(set).load, 0) << Err();
  EXPECT_EQ(CelCount, 2);
  // Too long for a record of the table: stored on its own, never found by name.
  EXPECT_EQ(CelTable[1].celFileNumber, kNoCelFile);
  EXPECT_EQ(ViewerFlags & kFlagNoCelFileTable, 0);
}

TEST_F(SetTest, OverlongPaletteNameStopsTheLoad) {
  kw::KissSet set = SetWithLines({"%" + std::string(90, 'p') + ".kcf"});
  EXPECT_EQ(Load(set).load, 1);
  EXPECT_EQ(Err(), "TEST.CNF(2): File name too long\n");
}

TEST_F(SetTest, PathsPastTheirBufferAreRefused) {
  // A set directory of 70 characters and names of 60: each fits alone, together they do not.
  std::string sub = dir.path() + "/";
  while (sub.size() < 70) sub += "d";
  sub += "/";
  std::string celName = std::string(56, 'C') + ".CEL";
  std::string paletteName = std::string(56, 'P') + ".KCF";
  kw::KissSet set;
  set.cnf.Palette("P0.KCF").Cel({.object = 0, .file = celName}).Cel({.object = 1, .file = "A.CEL"}).Palette(paletteName);
  set.AddPalette("P0.KCF", GreyPalette(16)).AddCel("A.CEL", kw::Cel::Filled(4, 2, 2, 1));
  ASSERT_TRUE(kw::WriteSet(sub, set));
  UseCnf(sub, set.cnfName);
  ASSERT_EQ(std::string(CnfDirectory), sub);
  PassResults r = RunPasses();
  EXPECT_EQ(r.load, 1);
  EXPECT_EQ(Err(), "TEST.CNF(2): File name too long\nTEST.CNF(4): File name too long\n\aIgnoring the unloaded cells.\n");
  EXPECT_EQ(CelCount, 2);
}

TEST_F(SetTest, ALongLineIsReadAsItsFirstPart) {
  // 300 characters of comment: the last 47 belong to the comment, not to a line of their own.
  std::string comment = ";" + std::string(299, 'x');
  // A cel line whose set digits lie past character 253 loses them.
  std::string cel = "#0 a.cel" + std::string(250, ' ') + ":3";
  kw::KissSet set = SetWithLines({comment, cel, "#1 a.cel :4"});
  set.AddCel("A.CEL", kw::Cel::Filled(4, 2, 2, 1));
  ASSERT_EQ(Load(set).load, 0);
  EXPECT_EQ(Err(), "");
  EXPECT_EQ(CelTable[1].setMask, kAllSetViews);
  EXPECT_EQ(CelTable[2].setMask, 1u << 4);
  EXPECT_EQ(CelTable[2].line, 4);
}

TEST_F(SetTest, LongSetLineEndsWhereItsFirstPartEnds) {
  // Entries " 0,1" .. " 59,1" make 292 characters; the first 253 end after " 51,1 ".
  std::string line = "$0";
  for (int n = 0; n < 60; ++n) line += " " + std::to_string(n) + ",1";
  kw::KissSet set = SetWithLines({});
  for (int n = 0; n < 60; ++n) set.cnf.Line("#" + std::to_string(n) + " a.cel :0");
  set.cnf.Line(line);
  set.AddCel("A.CEL", kw::Cel::Filled(4, 2, 2, 1));
  ASSERT_EQ(Load(set).load, 0);
  EXPECT_EQ(Err(), "");
  EXPECT_EQ(SetCount, 1);
  EXPECT_EQ(ObjectTable[ObjectNumberMap[51]].x[0], 51);
  EXPECT_EQ(ObjectTable[ObjectNumberMap[52]].x[0], 0);
}

// A configuration of random lines: mostly cel lines with small object numbers and garbage after
// them, set lines that are mostly well formed, other line kinds, and raw bytes of every value but
// ^Z (which would end the text), so that each reader meets bytes it does not expect.
std::string GarbageConfiguration(uint32_t seed) {
  std::mt19937 random(seed);
  auto byte = [&] {
    char c = static_cast<char>(random());
    return c == '\x1A' || c == '\n' ? '?' : c;
  };
  auto garbage = [&](int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += random() % 4 == 0 ? " 0123456789,*:.;"[random() % 16] : byte();
    return text;
  };
  std::string text;
  for (int line = 0; line < 800; ++line) {
    uint32_t kind = random() % 100;
    if (kind < 40) {
      text += "#" + std::to_string(random() % 60) + (random() % 4 ? " " : " a.cel ") +
              garbage(static_cast<int>(random() % 100));
    } else if (kind < 50) {
      text += kind < 41 ? "$" : "  ";
      for (int entry = static_cast<int>(random() % 30); entry > 0; --entry)
        text += random() % 3 ? " " + std::to_string(static_cast<int>(random() % 2000) - 1000) + "," +
                                   std::to_string(random() % 500)
                             : std::string(" *");
      if (random() % 8 == 0) text += garbage(5);
    } else {
      if (kind < 55) text += '(';
      else if (kind < 60) text += '[';
      else if (kind < 62) text += ";@";
      text += garbage(static_cast<int>(random() % 300));
    }
    text += random() % 2 ? "\r\n" : "\n";
  }
  return text;
}

class GarbageTest : public SetTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(GarbageTest, BinaryConfigurationGivesLineNumberedMessagesOnly) {
  kw::KissSet set;
  set.AddText("TEST.CNF", GarbageConfiguration(GetParam())).AddCel("A.CEL", kw::Cel::Filled(8, 3, 3, 1));
  set.cnfName = "UNUSED.CNF";
  ASSERT_TRUE(kw::WriteSet(dir.path(), set));
  UseCnf(SetDir(), "TEST.CNF");
  PassResults r = RunPasses();
  EXPECT_EQ(r.scan, 0);
  // Every line of standard error is a message about a line, or one of the readers' own.
  std::regex known(std::string(R"(TEST\.CNF\(\d+\): .*|'.*' Open error!|Can't open .*|)") +
                   "\x07Ignoring the unloaded cells\\.");
  std::string err = Err();
  size_t start = 0, lines = 0;
  while (start < err.size()) {
    size_t end = err.find('\n', start);
    if (end == std::string::npos) end = err.size();
    EXPECT_TRUE(std::regex_match(err.substr(start, end - start), known)) << err.substr(start, end - start);
    start = end + 1;
    ++lines;
  }
  EXPECT_GT(lines, 0u);
  if (r.load >= 0) {
    EXPECT_LE(CelCount, CelTableSize);
    EXPECT_LE(ObjectCount, ObjectTableSize);
    EXPECT_LE(SetCount, 10);
    EXPECT_LE(ColorCount, 256);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GarbageTest, ::testing::Range(1u, 13u));

TEST_F(SetTest, MoreCelFilesThanRecordsAreStoredUnshared) {
  // The table is sized when the program starts; files that appear afterwards find it full.
  ASSERT_TRUE(kw::WriteBytes(dir.File("A.CEL"), kw::EncodeCel(kw::Cel::Filled(4, 4, 4, 1))));
  UseCnf(SetDir(), "TEST.CNF");
  ASSERT_EQ(ScanCelFiles(), 0);
  const uint16_t records = CelFileTableSize;
  // A block right behind the table shows any write past its end.
  uint8_t* guard = FarNew<uint8_t>(256);
  ASSERT_NE(guard, nullptr);
  std::memset(guard, 0x5A, 256);

  kw::KissSet set = SetWithLines({});
  const int files = records + 3;
  for (int f = 0; f < files; ++f) {
    std::string name = "F" + std::to_string(f) + ".CEL";
    set.cnf.Cel({.object = f, .file = name});
    set.AddCel(name, kw::Cel::Filled(4, 4, 4, static_cast<uint8_t>(f % 15 + 1)));
  }
  set.cnf.Cel({.object = 0, .file = "F0.CEL"}).Cel({.object = 0, .file = "F" + std::to_string(files - 1) + ".CEL"});
  ASSERT_TRUE(kw::WriteSet(dir.path(), set));
  ASSERT_EQ(CountPass(), 0);
  ASSERT_EQ(WorkBuffersAcquire(), 0);
  ASSERT_EQ(LoadPass(), 0) << Err();

  EXPECT_EQ(CelFileCount, records);
  EXPECT_EQ(std::count(guard, guard + 256, 0x5A), 256);
  EXPECT_EQ(CelTable[1].celFileNumber, 0);
  EXPECT_EQ(CelTable[records].celFileNumber, records - 1);
  for (int cel = records + 1; cel <= files; ++cel) EXPECT_EQ(CelTable[cel].celFileNumber, kNoCelFile) << cel;
  // A file in the table is still shared; one outside it gets a second copy.
  EXPECT_EQ(CelTable[files + 1].pixelOffset, CelTable[1].pixelOffset);
  EXPECT_EQ(CelTable[files + 2].celFileNumber, kNoCelFile);
  EXPECT_NE(CelTable[files + 2].pixelOffset, CelTable[files].pixelOffset);
  EXPECT_EQ(StoredCel(files + 2), StoredCel(files));
}

}  // namespace

namespace {

struct ChangedFileCase {
  std::vector<std::string> counted, loaded;
  int code;
  const char* message;
};

// The message without the line it names and its line end: "Too many Cells".
void PrintTo(const ChangedFileCase& c, std::ostream* out) {
  std::string message = c.message;
  message.erase(0, message.find(": ") + 2);
  message.pop_back();
  *out << message;
}

class ChangedFileTest : public SetTest, public ::testing::WithParamInterface<ChangedFileCase> {};

// A configuration rewritten between the two passes (by an editor, say) may name more than the
// counted tables hold; the load stops with the counting pass's message instead of writing on.
TEST_P(ChangedFileTest, LoadStopsAtTheTablesEnd) {
  const ChangedFileCase& c = GetParam();
  kw::KissSet set = SetWithLines(c.counted);
  set.AddCel("A.CEL", kw::Cel::Filled(4, 2, 2, 1));
  ASSERT_TRUE(kw::WriteSet(dir.path(), set));
  UseCnf(SetDir(), set.cnfName);
  ASSERT_EQ(ScanCelFiles(), 0);
  ASSERT_EQ(CountPass(), 0);
  ASSERT_TRUE(kw::WriteSet(dir.path(), SetWithLines(c.loaded)));
  ASSERT_EQ(WorkBuffersAcquire(), 0);
  EXPECT_EQ(LoadPass(), c.code);
  EXPECT_EQ(Err(), c.message);
  EXPECT_LE(CelCount, CelTableSize);
  EXPECT_LE(ObjectCount, ObjectTableSize);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ChangedFileTest,
    ::testing::Values(ChangedFileCase{{"#0 a.cel"}, {"#0 a.cel", "#1 a.cel"}, 4, "TEST.CNF(3): Object Number Too Large\n"},
                      ChangedFileCase{{"#5 a.cel", "#5 a.cel"}, {"#1 a.cel", "#2 a.cel"}, 1, "TEST.CNF(3): Too many Objects\n"},
                      ChangedFileCase{{"#0 a.cel"}, {"#0 a.cel", "#0 a.cel"}, 2, "TEST.CNF(3): Too many Cells\n"},
                      ChangedFileCase{{"#0 a.cel"}, {"#-3 a.cel"}, 4, "TEST.CNF(2): Negative Object Number\n"}));

}  // namespace
