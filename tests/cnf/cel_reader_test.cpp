// The cel reader: both layouts, 8-bit translation, the store cursor across pages and windows,
// sharing through the cel-file table, playfield widening, and files that are short or strange.
#include "set_fixture.h"
#include "pc98/dos/machine_calls.h"

namespace {

kw::Cel Pattern(uint8_t depth, uint16_t width, uint16_t height) {
  kw::Cel cel = kw::Cel::Filled(depth, width, height);
  uint8_t values = depth == 4 ? 16 : 255;
  for (size_t i = 0; i < cel.pixels.size(); ++i) cel.pixels[i] = static_cast<uint8_t>(1 + (i * 7 + i / 13) % values);
  return cel;
}

// The stored form of a cel with palette base 1: packed pixels, translated by nothing.
std::vector<uint8_t> Packed(const kw::Cel& cel) { return kw::PackPixels(cel); }

TEST_F(SetTest, CurrentLayoutGivesDepthOffsetsAndPackedRows) {
  kw::Cel cel = Pattern(4, 5, 2);
  cel.xOffset = 3;
  cel.yOffset = 4;
  kw::KissSet set = SetWithLines({"#0 five.cel"});
  set.AddCel("FIVE.CEL", cel);
  ASSERT_EQ(Load(set).load, 0) << Err();
  const CelRecord& c = CelTable[1];
  EXPECT_EQ(c.depth, 4);
  EXPECT_EQ(c.width, 5);
  EXPECT_EQ(c.height, 2);
  EXPECT_EQ(c.xOffset, 3);
  EXPECT_EQ(c.yOffset, 4);
  EXPECT_EQ(c.pixelPage, 0);
  EXPECT_EQ(c.pixelOffset, 0);
  // 3 bytes per row, 6 in all; the next run starts right behind them.
  EXPECT_EQ(StoredCel(1), Packed(cel));
  EXPECT_EQ(StoreCursor.page, 0);
  EXPECT_EQ(StoreCursor.offset, 6);
}

TEST_F(SetTest, OldLayoutIsFourBitWithoutOffsets) {
  kw::Bytes file = {0x00, 0x01, 0x20, 0x00};
  std::vector<uint8_t> pixels(128 * 32);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 31);
  file.insert(file.end(), pixels.begin(), pixels.end());
  kw::KissSet set = SetWithLines({"#0 old.cel", "#1 tiny.cel"});
  set.AddFile("OLD.CEL", file).AddCel("TINY.CEL", Pattern(4, 7, 5), kw::CelLayout::kOld);
  ASSERT_EQ(Load(set).load, 0) << Err();
  EXPECT_EQ(CelTable[1].width, 256);
  EXPECT_EQ(CelTable[1].height, 32);
  EXPECT_EQ(CelTable[1].depth, 4);
  EXPECT_EQ(CelTable[1].xOffset, 0);
  EXPECT_EQ(CelTable[1].yOffset, 0);
  EXPECT_EQ(StoredCel(1), pixels);
  EXPECT_EQ(CelTable[2].pixelOffset, 4096);
  EXPECT_EQ(StoredCel(2), Packed(Pattern(4, 7, 5)));
}

TEST_F(SetTest, EightBitPixelsAreTranslatedToTheirPalettesBase) {
  kw::Cel cel = kw::Cel::Filled(8, 4, 1);
  cel.pixels = {0, 1, 250, 255};
  kw::KissSet set = SetWithLines({"%P1.KCF", "#0 e.cel *1", "#1 f.cel"}, 17);
  set.AddPalette("P1.KCF", GreyPalette(16)).AddCel("E.CEL", cel);
  kw::Cel plain = kw::Cel::Filled(8, 3, 1);
  plain.pixels = {0, 1, 200};
  set.AddCel("F.CEL", plain);
  ASSERT_EQ(Load(set).load, 0) << Err();
  EXPECT_EQ(PaletteTable[1], 17);
  EXPECT_EQ(StoredCel(1), (std::vector<uint8_t>{0, 17, 10, 15}));
  EXPECT_EQ(StoredCel(2), (std::vector<uint8_t>{0, 1, 200}));
}

struct CursorCase {
  uint8_t depth;
  uint16_t width, height;  // pixel part = bytes per row x height
  PixelLocation start;
  uint16_t pagesGrown;
  PixelLocation end;
};

void PrintTo(const CursorCase& c, std::ostream* out) {
  *out << "depth " << int{c.depth} << " " << c.width << "x" << c.height << " from (" << c.start.page << ","
       << c.start.offset << ")";
}

class StoreCursorTest : public SetTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(StoreCursorTest, RunCrossesPagesAndWindows) {
  const CursorCase& c = GetParam();
  kw::Cel cel = Pattern(c.depth, c.width, c.height);
  ASSERT_TRUE(kw::WriteBytes(dir.File("RUN.CEL"), kw::EncodeCel(cel)));
  ASSERT_TRUE(kw::WriteBytes(dir.File("OTHER.CEL"), kw::EncodeCel(Pattern(4, 1, 1))));
  UseCnf(SetDir(), "TEST.CNF");
  ASSERT_EQ(ScanCelFiles(), 0);
  ASSERT_EQ(WorkBuffersAcquire(), 0);
  CelTable = FarNew<CelRecord>(4);
  CelTableSize = 4;
  PaletteTable[0] = 1;

  // The store already holds start.page + 1 pages, marked so that overwriting shows.
  ASSERT_EQ(EmsGrow(EmsHandle, c.start.page), 0);
  EmsPagesAllocated = static_cast<uint16_t>(c.start.page + 1);
  StoreCursor = c.start;
  for (uint16_t p = 0; p <= c.start.page; ++p) {
    EmsMapWindow(EmsHandle, p, EmsPagesAllocated);
    FarFill(FarPtr{0, PageFrameSegment}, 0xEE, kEmsPageBytes);
  }
  int32_t freeBefore = EmsFreePages();

  ASSERT_EQ(ReadCelFile(1, CnfDirectory, "run.cel", 0), 0) << Err();
  EXPECT_EQ(EmsPagesAllocated, c.start.page + 1 + c.pagesGrown);
  EXPECT_EQ(EmsFreePages(), freeBefore - c.pagesGrown);
  EXPECT_EQ(StoreCursor.page, c.end.page);
  EXPECT_EQ(StoreCursor.offset, c.end.offset);
  EXPECT_EQ(CelTable[1].pixelPage, c.start.page);
  EXPECT_EQ(CelTable[1].pixelOffset, c.start.offset);
  EXPECT_EQ(StoredCel(1), Packed(cel));
  // Nothing before the run or behind it changed.
  if (c.start.offset > 0) {
    std::vector<uint8_t> before = Stored({c.start.page, 0}, c.start.offset);
    EXPECT_EQ(std::count(before.begin(), before.end(), 0xEE), static_cast<long>(c.start.offset));
  }
  std::vector<uint8_t> after = Stored(StoreCursor, kEmsPageBytes - StoreCursor.offset);
  EXPECT_EQ(std::count(after.begin(), after.end(), 0), static_cast<long>(after.size()));

  // The next run starts where this one ended.
  ASSERT_EQ(ReadCelFile(2, CnfDirectory, "other.cel", 0), 0);
  EXPECT_EQ(CelTable[2].pixelPage, c.end.page);
  EXPECT_EQ(CelTable[2].pixelOffset, c.end.offset);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StoreCursorTest,
    ::testing::Values(
        // 1000 bytes from (2, 16000): one page more, cursor at (3, 616).
        CursorCase{8, 1000, 1, {2, 16000}, 1, {3, 616}},
        // 100000 bytes from (0, 0): chunks of 49152, 49152 and 1696, six pages more.
        CursorCase{8, 1000, 100, {0, 0}, 6, {6, 1696}},
        CursorCase{4, 2000, 100, {0, 0}, 6, {6, 1696}},
        // The same run from the middle of a page: the first chunk is shorter.
        CursorCase{8, 1000, 100, {2, 16000}, 7, {9, 1312}},
        CursorCase{4, 1999, 100, {1, 16383}, 7, {8, 1695}},
        // A run that ends exactly on a page boundary leaves the cursor on a fresh page.
        CursorCase{8, 16384, 3, {0, 0}, 3, {3, 0}},
        CursorCase{8, 384, 1, {1, 16000}, 1, {2, 0}}));

TEST_F(SetTest, NamesInAnyCaseShareOneStoredCopy) {
  kw::KissSet set = SetWithLines({"#0 a.cel", "#1 A.CEL", "#2 b.cel", "#3 A.cel :1"});
  set.AddCel("A.CEL", Pattern(8, 300, 100)).AddCel("B.CEL", Pattern(4, 10, 10));
  ASSERT_EQ(Load(set).load, 0) << Err();
  EXPECT_EQ(CelFileCount, 2);
  for (int cel : {2, 4}) {
    EXPECT_EQ(CelTable[cel].celFileNumber, 0);
    EXPECT_EQ(CelTable[cel].pixelPage, CelTable[1].pixelPage);
    EXPECT_EQ(CelTable[cel].pixelOffset, CelTable[1].pixelOffset);
    EXPECT_EQ(CelTable[cel].width, 300);
    EXPECT_EQ(CelTable[cel].depth, 8);
  }
  EXPECT_EQ(CelTable[3].celFileNumber, 1);
  EXPECT_STREQ(CelFileTable[0].name, "A.CEL");
  EXPECT_EQ(CelFileTable[0].width, 300);
  // One copy: 30000 + 50 bytes.
  EXPECT_EQ(StoreCursor.page, 1);
  EXPECT_EQ(StoreCursor.offset, 30050 - 16384);
}

TEST_F(SetTest, WithoutTheTableEveryLineStoresItsOwnCopy) {
  ViewerFlags |= kFlagNoCelFileTable;
  kw::KissSet set = SetWithLines({"#0 a.cel", "#1 A.CEL"});
  set.AddCel("A.CEL", Pattern(4, 10, 10));
  ASSERT_EQ(Load(set).load, 0) << Err();
  EXPECT_EQ(CelFileTable, nullptr);
  EXPECT_EQ(CelTable[1].celFileNumber, 0);
  EXPECT_EQ(CelTable[2].celFileNumber, 1);
  EXPECT_EQ(CelTable[2].pixelOffset, 50);
  EXPECT_EQ(StoredCel(2), StoredCel(1));
}

TEST_F(SetTest, NameOutsideTheSetDirectorySwitchesSharingOff) {
  for (const char* odd : {"sub\\b.cel", "sub/b.cel", "b.pic"}) {
    StartMachine();
    kw::KissSet set = SetWithLines({"#0 a.cel", std::string("#1 ") + odd, "#2 a.cel"});
    set.AddCel("A.CEL", Pattern(4, 10, 10)).AddCel("SUB/B.CEL", Pattern(4, 4, 4)).AddCel("B.PIC", Pattern(4, 4, 4));
    ASSERT_EQ(Load(set).load, 0) << Err();
    EXPECT_NE(ViewerFlags & kFlagNoCelFileTable, 0) << odd;
    EXPECT_EQ(CelTable[2].width, 4) << odd;
    EXPECT_NE(CelTable[3].pixelOffset, CelTable[1].pixelOffset) << odd;
    EXPECT_EQ(CelTable[3].celFileNumber, 2) << odd;
  }
}

TEST_F(SetTest, NoCelFileInTheDirectoryMeansNoTable) {
  kw::KissSet set = SetWithLines({});
  ASSERT_EQ(Load(set).load, 0);
  EXPECT_NE(ViewerFlags & kFlagNoCelFileTable, 0);
  EXPECT_EQ(CelFileTable, nullptr);
}

TEST_F(SetTest, LargerCelWidensThePlayfieldOncePerSide) {
  const std::string kMessage = "TEST.CNF(3): セルのファイルが大きすぎます。画面を広げます。\n";
  kw::KissSet set = SetWithLines({"#0 wide.cel", "#0 big.cel", "#0 wide.cel"});
  set.AddCel("WIDE.CEL", Pattern(4, 500, 10)).AddCel("BIG.CEL", Pattern(8, 600, 400));
  ASSERT_EQ(Load(set).load, 0);
  EXPECT_EQ(PlayfieldWidth, 600);
  EXPECT_EQ(PlayfieldHeight, 400);
  EXPECT_EQ(Err(), "TEST.CNF(2): セルのファイルが大きすぎます。画面を広げます。\n" + kMessage + kMessage);

  // Loading the same configuration again takes the cels from the store, and still widens.
  TheMachine().console.ClearOutput();
  WorkBuffersReleaseAll();
  ASSERT_EQ(CountPass(), 0);
  EXPECT_EQ(PlayfieldWidth, 448);
  ASSERT_EQ(LoadPass(), 0);
  EXPECT_EQ(CelFileCount, 2);
  EXPECT_EQ(PlayfieldWidth, 600);
  EXPECT_EQ(PlayfieldHeight, 400);
}

TEST_F(SetTest, ShortFilesLoadWhatTheyHold) {
  kw::Cel cel = Pattern(8, 100, 10);
  kw::Bytes full = kw::EncodeCel(cel);
  kw::KissSet set = SetWithLines({"#0 short.cel", "#1 empty.cel", "#2 two.cel", "#3 four.cel"});
  set.AddFile("SHORT.CEL", kw::Truncated(full, 32 + 250))
      .AddFile("EMPTY.CEL", {})
      .AddFile("TWO.CEL", {0x05, 0x00})
      .AddCel("FOUR.CEL", Pattern(4, 2, 2));
  ASSERT_EQ(Load(set).load, 0) << Err();
  EXPECT_EQ(Err(), "");
  EXPECT_EQ(CelCount, 5);
  std::vector<uint8_t> stored = StoredCel(1);
  std::vector<uint8_t> expected = Packed(cel);
  std::fill(expected.begin() + 250, expected.end(), 0);
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(CelTable[2].width, 0);
  EXPECT_EQ(CelTable[3].width, 5);
  EXPECT_EQ(CelTable[3].height, 0);
  // The store has no gaps: the next run starts behind the whole of the short one.
  EXPECT_EQ(CelTable[4].pixelOffset, 1000);
}

struct BadCelCase {
  const char* what;
  kw::Bytes file;
  int code;
  const char* message;
};

void PrintTo(const BadCelCase& c, std::ostream* out) { *out << c.what; }

class BadCelTest : public SetTest, public ::testing::WithParamInterface<BadCelCase> {};

TEST_P(BadCelTest, StopsTheLoad) {
  kw::KissSet set = SetWithLines({"#0 bad.cel", "#1 after.cel"});
  set.AddFile("BAD.CEL", GetParam().file).AddCel("AFTER.CEL", Pattern(4, 2, 2));
  PassResults r = Load(set);
  EXPECT_EQ(r.load, GetParam().code);
  // Oversized cels first widen the playfield; the reason for stopping comes last.
  EXPECT_THAT(Err(), ::testing::EndsWith(GetParam().message));
  EXPECT_EQ(CelCount, 1);
}

kw::Bytes Header(uint8_t kind, uint8_t depth, uint16_t width, uint16_t height) {
  return kw::EncodeCelHeader({.kind = kind, .depth = depth, .width = width, .height = height});
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadCelTest,
    ::testing::Values(BadCelCase{"a palette's kind", Header(0x10, 4, 2, 2), 2, "TEST.CNF(2): Bad Cel file\n"},
                      BadCelCase{"the KiSS mark alone", {'K', 'i', 'S', 'S'}, 2, "TEST.CNF(2): Bad Cel file\n"},
                      // Sizes far beyond the store end with "EMS not enough", 16-bit page
                      // counts included: 65535 x 16385 bytes would be 3 pages modulo 65536.
                      BadCelCase{"8-bit 65535 x 65535", Header(0x20, 8, 65535, 65535), 32, "EMS not enough\n"},
                      BadCelCase{"4-bit 65535 x 65535", Header(0x20, 4, 65535, 65535), 32, "EMS not enough\n"},
                      BadCelCase{"8-bit 65535 x 16385", Header(0x20, 8, 65535, 16385), 32, "EMS not enough\n"}));

TEST_F(SetTest, FullStoreLeavesTheHandleAsItWas) {
  Profile small;
  small.emsFreePages = 8;
  StartMachine(small);
  kw::KissSet set = SetWithLines({"#0 fits.cel", "#1 huge.cel"});
  set.AddCel("FITS.CEL", Pattern(8, 1000, 100)).AddFile("HUGE.CEL", Header(0x20, 8, 65535, 16385));
  PassResults r = Load(set);
  EXPECT_EQ(r.load, 32);
  EXPECT_EQ(EmsPagesAllocated, 7);
  EXPECT_EQ(EmsFreePages(), 1);
  EXPECT_THAT(Err(), ::testing::EndsWith("EMS not enough\n"));
}

TEST_F(SetTest, OtherDepthsStoreNothingButKeepTheirGeometry) {
  kw::KissSet set = SetWithLines({"#0 odd.cel", "#1 after.cel"});
  set.AddFile("ODD.CEL", Header(0x20, 7, 65535, 65535)).AddCel("AFTER.CEL", Pattern(4, 2, 2));
  ASSERT_EQ(Load(set).load, 0) << Err();
  EXPECT_EQ(CelTable[1].depth, 7);
  EXPECT_EQ(CelTable[1].width, 65535);
  EXPECT_EQ(CelTable[1].height, 65535);
  EXPECT_EQ(CelTable[2].pixelOffset, 0);
  EXPECT_EQ(EmsPagesAllocated, 1);
  // Never drawn, so the playfield stays as it was.
  EXPECT_EQ(PlayfieldWidth, 448);
  EXPECT_EQ(Err(), "");
}

}  // namespace
