// The palette reader: both layouts, the merge of several files into one colour table over all
// ten groups, and the limits and faults of palette files.
#include "set_fixture.h"

namespace {

kw::Rgb Colour(int group, int colour) {
  return kw::Rgb{static_cast<uint8_t>(colour * 16 + 3), static_cast<uint8_t>(group * 20 + 5),
                 static_cast<uint8_t>(255 - colour)};
}

kw::Rgb Widened12(kw::Rgb c) {
  return kw::Rgb{static_cast<uint8_t>(c.red & 0xF0), static_cast<uint8_t>(c.green & 0xF0),
                 static_cast<uint8_t>(c.blue & 0xF0)};
}

void ExpectEntry(int group, int entry, kw::Rgb want) {
  const uint8_t* got = ColorTable[group][entry];
  EXPECT_EQ(got[0], want.red) << "group " << group << " entry " << entry;
  EXPECT_EQ(got[1], want.green) << "group " << group << " entry " << entry;
  EXPECT_EQ(got[2], want.blue) << "group " << group << " entry " << entry;
}

kw::KissSet Palettes(const std::vector<std::pair<std::string, kw::Bytes>>& files,
                     const std::vector<std::string>& extraLines = {}) {
  kw::KissSet set;
  for (const auto& [name, bytes] : files) {
    set.cnf.Palette(name);
    set.AddFile(name, bytes);
  }
  for (const std::string& line : extraLines) set.cnf.Line(line);
  return set;
}

TEST_F(SetTest, OldLayoutPaletteFillsSixteenColoursOfTenGroups) {
  kw::Palette p = kw::Palette::Make(12, 16, 10, Colour);
  ASSERT_EQ(Load(Palettes({{"OLD.KCF", kw::EncodePalette(p, kw::PaletteLayout::kOld)}})).load, 0) << Err();
  EXPECT_EQ(ColorCount, 16);
  EXPECT_EQ(PaletteFileCount, 1);
  EXPECT_EQ(PaletteTable[0], 1);
  for (int g = 0; g < 10; ++g)
    for (int e = 0; e < 16; ++e) ExpectEntry(g, e, Widened12(Colour(g, e)));
}

TEST_F(SetTest, LaterFilesDropColourZeroAndStartAtTheirBase) {
  kw::Palette first = kw::Palette::Make(24, 16, 10, Colour);
  kw::Palette second = kw::Palette::Make(24, 16, 10, [](int g, int c) { return Colour(9 - g, c + 100); });
  kw::Palette third = kw::Palette::Make(12, 4, 10, [](int g, int c) { return Colour(g, c + 7); });
  ASSERT_EQ(Load(Palettes({{"A.KCF", kw::EncodePalette(first)},
                           {"B.KCF", kw::EncodePalette(second)},
                           {"C.KCF", kw::EncodePalette(third)}}))
                .load,
            0)
      << Err();
  EXPECT_EQ(PaletteTable[1], 16);
  EXPECT_EQ(PaletteTable[2], 31);
  EXPECT_EQ(ColorCount, 34);
  for (int g = 0; g < 10; ++g) {
    ExpectEntry(g, 0, Colour(g, 0));
    for (int c = 1; c < 16; ++c) ExpectEntry(g, 15 + c, Colour(9 - g, c + 100));
    for (int c = 1; c < 4; ++c) ExpectEntry(g, 30 + c, Widened12(Colour(g, c + 7)));
  }
}

TEST_F(SetTest, TwelveBitColourIsWidenedByNibbles) {
  kw::Bytes file = kw::EncodePaletteHeader({.bitsPerColor = 12, .colorsPerGroup = 1, .groupCount = 1});
  file.insert(file.end(), {0xF3, 0x0A});
  ASSERT_EQ(Load(Palettes({{"ONE.KCF", file}})).load, 0) << Err();
  EXPECT_EQ(ColorCount, 1);
  for (int g = 0; g < 10; ++g) ExpectEntry(g, 0, {0xF0, 0xA0, 0x30});
}

TEST_F(SetTest, MissingGroupsAndColoursTakeGroupZero) {
  kw::Palette three = kw::Palette::Make(24, 8, 3, Colour);
  kw::Bytes bytes = kw::EncodePalette(three);
  // Group 1 ends after three colours; group 2 is missing altogether.
  bytes = kw::Truncated(bytes, 32 + 8 * 3 + 3 * 3 + 1);
  std::memset(ColorTable, 0x77, sizeof ColorTable);
  ASSERT_EQ(Load(Palettes({{"THREE.KCF", bytes}})).load, 0) << Err();
  EXPECT_EQ(Err(), "");
  EXPECT_EQ(ColorCount, 8);
  for (int e = 0; e < 8; ++e) {
    ExpectEntry(0, e, Colour(0, e));
    ExpectEntry(1, e, e < 3 ? Colour(1, e) : Colour(0, e));
    for (int g = 2; g < 10; ++g) ExpectEntry(g, e, Colour(0, e));
  }
  // Entries past the file's colours are not touched.
  EXPECT_EQ(ColorTable[4][8][0], 0x77);

  // A first file that ends inside group 0 leaves the unread entries as the table held them.
  StartMachine();
  std::memset(ColorTable, 0x55, sizeof ColorTable);
  ASSERT_EQ(Load(Palettes({{"CUT.KCF", kw::Truncated(kw::EncodePalette(three), 32 + 2 * 3)}})).load, 0);
  ExpectEntry(0, 1, Colour(0, 1));
  ExpectEntry(0, 2, {0x55, 0x55, 0x55});
  ExpectEntry(6, 1, Colour(0, 1));
  ExpectEntry(6, 5, {0x55, 0x55, 0x55});
}

TEST_F(SetTest, LaterFileOfNoColoursAddsNone) {
  kw::Palette p = kw::Palette::Make(24, 16, 10, Colour);
  kw::Bytes empty = kw::EncodePaletteHeader({.colorsPerGroup = 0, .groupCount = 10});
  ASSERT_EQ(Load(Palettes({{"A.KCF", kw::EncodePalette(p)}, {"E.KCF", empty}, {"B.KCF", kw::EncodePalette(p)}})).load, 0)
      << Err();
  EXPECT_EQ(PaletteFileCount, 3);
  EXPECT_EQ(PaletteTable[1], 16);
  EXPECT_EQ(PaletteTable[2], 16);
  EXPECT_EQ(ColorCount, 31);
  ExpectEntry(3, 15, Colour(3, 15));
  ExpectEntry(3, 16, Colour(3, 1));
}

TEST_F(SetTest, UnknownColourWidthReadsNothing) {
  std::memset(ColorTable, 0x33, sizeof ColorTable);
  kw::Bytes odd = kw::EncodePaletteHeader({.bitsPerColor = 16, .colorsPerGroup = 4, .groupCount = 2});
  odd.resize(odd.size() + 64, 0xAB);
  ASSERT_EQ(Load(Palettes({{"ODD.KCF", odd}})).load, 0) << Err();
  EXPECT_EQ(ColorCount, 4);
  ExpectEntry(0, 3, {0x33, 0x33, 0x33});
  ExpectEntry(1, 3, {0x33, 0x33, 0x33});
  ExpectEntry(5, 3, {0x33, 0x33, 0x33});
}

struct PaletteErrorCase {
  const char* name;
  std::vector<std::pair<std::string, kw::Bytes>> files;
  int code;
  std::string message;
};

void PrintTo(const PaletteErrorCase& c, std::ostream* out) { *out << c.name; }

class PaletteErrorTest : public SetTest, public ::testing::WithParamInterface<PaletteErrorCase> {};

TEST_P(PaletteErrorTest, StopsTheLoad) {
  const PaletteErrorCase& c = GetParam();
  PassResults r = Load(Palettes(c.files, {"%MISSING.KCF"}));
  EXPECT_EQ(r.load, c.code);
  std::string message = c.message;
  if (auto at = message.find("<dir>"); at != std::string::npos) message.replace(at, 5, SetDir());
  EXPECT_EQ(Err(), message);
  EXPECT_LE(ColorCount, 256);
}

kw::Bytes Sized(int colours) { return kw::EncodePalette(kw::Palette::Make(24, colours, 10, Colour)); }

std::vector<std::pair<std::string, kw::Bytes>> ManyFiles(int n) {
  std::vector<std::pair<std::string, kw::Bytes>> files;
  for (int i = 0; i < n; ++i) files.emplace_back("P" + std::to_string(i) + ".KCF", Sized(2));
  return files;
}

INSTANTIATE_TEST_SUITE_P(
    Files, PaletteErrorTest,
    ::testing::Values(
        PaletteErrorCase{"BadKind", {{"BAD.KCF", kw::EncodePaletteHeader({.kind = 0x20})}}, 2,
                         "TEST.CNF(1): Bad Palette File\n"},
        PaletteErrorCase{"TooManyColours", {{"FULL.KCF", Sized(256)}, {"TWO.KCF", Sized(2)}}, 4,
                         "TEST.CNF(2): Too many colors\n"},
        PaletteErrorCase{"FirstTooLarge", {{"HUGE.KCF", Sized(257)}}, 4, "TEST.CNF(1): Too many colors\n"},
        PaletteErrorCase{"WrappingCount",
                         {{"A.KCF", Sized(16)}, {"W.KCF", kw::EncodePaletteHeader({.colorsPerGroup = 65535})}},
                         4, "TEST.CNF(2): Too many colors\n"},
        PaletteErrorCase{"ThirtyThirdFile", ManyFiles(33), 3, "TEST.CNF(33): Too many palette files\n"},
        PaletteErrorCase{"NotOpened", {{"A.KCF", Sized(16)}}, 1, "Can't open <dir>MISSING.KCF\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetTest, EightBitFileSharesOnlyUnderTheSameBase) {
  // Its pixels are stored translated, so a line with a palette of another base gets a copy of
  // its own, translated for that palette; 4-bit files are shared whatever the palette.
  kw::KissSet set = Palettes({{"A.KCF", Sized(16)}, {"B.KCF", Sized(16)}},
                             {"#0 e.cel", "#1 e.cel *1", "#2 e.cel *1", "#3 f.cel", "#4 f.cel *1"});
  set.AddCel("E.CEL", kw::Cel::Filled(8, 2, 2, 1)).AddCel("F.CEL", kw::Cel::Filled(4, 2, 2, 1));
  ASSERT_EQ(Load(set).load, 0) << Err();
  EXPECT_EQ(StoredCel(1)[0], 1);
  EXPECT_EQ(StoredCel(2)[0], 16);
  EXPECT_NE(CelTable[2].pixelOffset, CelTable[1].pixelOffset);
  EXPECT_EQ(CelTable[3].pixelOffset, CelTable[2].pixelOffset);
  EXPECT_EQ(CelTable[3].celFileNumber, CelTable[2].celFileNumber);
  EXPECT_EQ(CelTable[5].pixelOffset, CelTable[4].pixelOffset);
  // Both copies keep the file's name, so a lookup by name finds every cel of the file.
  EXPECT_STREQ(CelFileTable[CelTable[1].celFileNumber].name, "E.CEL");
  EXPECT_STREQ(CelFileTable[CelTable[2].celFileNumber].name, "E.CEL");
}

TEST_F(SetTest, CelPaletteMustBeReadBeforeTheCel) {
  kw::KissSet set = Palettes({{"A.KCF", Sized(16)}}, {"#0 a.cel *1", "%B.KCF", "#1 a.cel *1"});
  set.AddFile("B.KCF", Sized(16)).AddCel("A.CEL", kw::Cel::Filled(8, 2, 2, 1));
  ASSERT_EQ(Load(set).load, 0);
  EXPECT_EQ(Err(), "TEST.CNF(2): Bad palette number. Regarding as 0\n");
  EXPECT_EQ(CelTable[1].paletteFile, 0);
  EXPECT_EQ(CelTable[2].paletteFile, 1);
  EXPECT_EQ(StoredCel(2)[0], 16);
}

}  // namespace
