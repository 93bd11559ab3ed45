// The set writer's byte layouts: nibble packing, header fields, 12-bit colours and line ends.
#include "kisswriter/kiss_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kw = kisswriter;

namespace {

uint16_t U16At(const kw::Bytes& b, size_t offset) {
  return static_cast<uint16_t>(b[offset] | (b[offset + 1] << 8));
}

kw::Bytes FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return kw::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

kw::Cel CelOf(uint8_t depth, uint16_t width, uint16_t height, std::vector<uint8_t> pixels) {
  kw::Cel cel = kw::Cel::Filled(depth, width, height);
  cel.pixels = std::move(pixels);
  return cel;
}

}  // namespace

TEST(KissWriterCel, FourBitRowsPutTheLeftPixelHighAndPadOddWidths) {
  const kw::Cel cel = CelOf(4, 3, 2, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(kw::PackPixels(cel), (kw::Bytes{0x12, 0x30, 0x45, 0x60}));
}

TEST(KissWriterCel, FourBitPackingKeepsOnlyTheLowNibble) {
  const kw::Cel cel = CelOf(4, 1, 1, {0x1F});
  EXPECT_EQ(kw::PackPixels(cel), (kw::Bytes{0xF0}));
}

TEST(KissWriterCel, PixelByteCountMatchesTheReader) {
  EXPECT_EQ(kw::CelPixelBytes(4, 5, 2), 6u);  // 3 bytes per row
  EXPECT_EQ(kw::CelPixelBytes(8, 5, 2), 10u);
  EXPECT_EQ(kw::CelPixelBytes(4, 65535, 65535), 32768u * 65535u);
}

TEST(KissWriterCel, CurrentLayoutHeaderFieldsAtTheirOffsets) {
  kw::Cel cel = CelOf(8, 0x0102, 1, std::vector<uint8_t>(0x0102, 7));
  cel.xOffset = 0x0304;
  cel.yOffset = 0x0506;
  const kw::Bytes b = kw::EncodeCel(cel);
  ASSERT_EQ(b.size(), 32u + 0x0102);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "KiSS");
  EXPECT_EQ(b[4], 0x20);
  EXPECT_EQ(b[5], 8);
  EXPECT_EQ(U16At(b, 6), 0);
  EXPECT_EQ(U16At(b, 8), 0x0102);
  EXPECT_EQ(U16At(b, 10), 1);
  EXPECT_EQ(U16At(b, 12), 0x0304);
  EXPECT_EQ(U16At(b, 14), 0x0506);
  for (size_t i = 16; i < 32; ++i) EXPECT_EQ(b[i], 0) << "reserved byte " << i;
  EXPECT_EQ(b[32], 7);
}

TEST(KissWriterCel, OldLayoutIsSizeThenNibblesWithoutOffsets) {
  kw::Cel cel = CelOf(4, 3, 1, {0xA, 0xB, 0xC});
  cel.xOffset = 9;
  EXPECT_EQ(kw::EncodeCel(cel, kw::CelLayout::kOld), (kw::Bytes{3, 0, 1, 0, 0xAB, 0xC0}));
}

TEST(KissWriterCel, BareHeadersTakeAnyValues) {
  const kw::Bytes b =
      kw::EncodeCelHeader({.kind = 0x21, .depth = 7, .width = 65535, .height = 65534});
  ASSERT_EQ(b.size(), 32u);
  EXPECT_EQ(b[4], 0x21);
  EXPECT_EQ(b[5], 7);
  EXPECT_EQ(U16At(b, 8), 65535);
  EXPECT_EQ(U16At(b, 10), 65534);
  EXPECT_EQ(kw::EncodeOldCelHeader(256, 32), (kw::Bytes{0x00, 0x01, 0x20, 0x00}));
  EXPECT_EQ(kw::Truncated(b, 5).size(), 5u);
}

TEST(KissWriterPalette, TwelveBitColourIsRedBlueThenGreen) {
  // The bytes 0xF3, 0x0A are red 0xF0, green 0xA0, blue 0x30.
  EXPECT_EQ(kw::EncodeColor12({0xF0, 0xA0, 0x30}), (std::array<uint8_t, 2>{0xF3, 0x0A}));
  EXPECT_EQ(kw::EncodeColor12({0xFF, 0xAF, 0x3F}), (std::array<uint8_t, 2>{0xF3, 0x0A}));
}

TEST(KissWriterPalette, CurrentLayoutHeaderAndGroupOrder) {
  const kw::Palette p = kw::Palette::Make(24, 3, 2, [](int g, int c) {
    return kw::Rgb{static_cast<uint8_t>(g), static_cast<uint8_t>(c), 0x55};
  });
  const kw::Bytes b = kw::EncodePalette(p);
  ASSERT_EQ(b.size(), 32u + 2 * 3 * 3);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "KiSS");
  EXPECT_EQ(b[4], 0x10);
  EXPECT_EQ(b[5], 24);
  EXPECT_EQ(U16At(b, 8), 3);
  EXPECT_EQ(U16At(b, 10), 2);
  EXPECT_EQ((kw::Bytes(b.begin() + 32 + 9, b.begin() + 32 + 15)),
            (kw::Bytes{1, 0, 0x55, 1, 1, 0x55}));  // group 1, colours 0 and 1
}

TEST(KissWriterPalette, TwelveBitCurrentLayoutUsesTwoBytesPerColour) {
  const kw::Palette p = kw::Palette::Make(12, 16, 10, [](int, int) {
    return kw::Rgb{0x10, 0x20, 0x30};
  });
  const kw::Bytes b = kw::EncodePalette(p);
  ASSERT_EQ(b.size(), 32u + 10 * 16 * 2);
  EXPECT_EQ(b[5], 12);
  EXPECT_EQ(b[32], 0x13);
  EXPECT_EQ(b[33], 0x02);
}

TEST(KissWriterPalette, OldLayoutIsTenGroupsOfSixteenWithoutHeader) {
  const kw::Palette p = kw::Palette::Make(24, 16, 3, [](int g, int c) {
    return kw::Rgb{static_cast<uint8_t>(g << 4), static_cast<uint8_t>(c << 4), 0};
  });
  const kw::Bytes b = kw::EncodePalette(p, kw::PaletteLayout::kOld);
  ASSERT_EQ(b.size(), 320u);
  EXPECT_EQ(b[32], 0x10);   // group 1, colour 0
  EXPECT_EQ(b[35], 0x01);   // group 1, colour 1: green 1
  EXPECT_EQ(b[3 * 32], 0);  // groups beyond the palette's are black
}

TEST(KissWriterCnf, LineEndsAreTheOnesAskedFor) {
  kw::CnfBuilder crlf(kw::LineEnd::kCrLf);
  crlf.Comment("a").Playfield(640, 400);
  EXPECT_EQ(crlf.Text(), ";a\r\n(640,400)\r\n");
  kw::CnfBuilder lf(kw::LineEnd::kLf);
  lf.Comment("a").Border(5).Fkiss("EventHandler");
  EXPECT_EQ(lf.Text(), ";a\n[5\n;@EventHandler\n");
  EXPECT_EQ(lf.LineCount(), 3);
}

TEST(KissWriterCnf, CelLinesWriteOnlyWhatIsGiven) {
  kw::CnfBuilder b(kw::LineEnd::kLf);
  b.Cel({.object = 12,
         .fix = 3,
         .file = "shirt.cel",
         .palette = 1,
         .setMask = kw::SetMask({0, 2, 5}),
         .comment = "blouse"})
      .Cel({.object = 12, .file = "shirt.cel"})
      .Cel({.object = 4, .file = "x.cel", .setMask = 0});
  EXPECT_EQ(b.Text(), "#12.3 shirt.cel *1 :0 2 5 ;blouse\n#12 shirt.cel\n#4 x.cel :\n");
}

TEST(KissWriterCnf, SetLinesGoOnInContinuationLines) {
  kw::CnfBuilder b(kw::LineEnd::kCrLf);
  const kw::Position positions[] = {{10, 20}, {0, 0, true}, {-5, 7}};
  b.Set(1, positions, 2);
  EXPECT_EQ(b.Text(), "$1 10,20 *\r\n  -5,7\r\n");
}

TEST(KissWriterSet, WriteSetWritesTheBytesUnchanged) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "kw_tiny";
  std::filesystem::remove_all(dir);
  const kw::KissSet set = kw::MakeTinySet(kw::LineEnd::kCrLf);
  ASSERT_TRUE(kw::WriteSet(dir, set));
  EXPECT_EQ(FileBytes(dir / "TINY.CNF"), kw::Bytes(set.cnf.Text().begin(), set.cnf.Text().end()));
  ASSERT_FALSE(set.files.empty());
  for (const auto& [name, bytes] : set.files) EXPECT_EQ(FileBytes(dir / name), bytes) << name;
  std::filesystem::remove_all(dir);
}
