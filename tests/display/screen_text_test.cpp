// Text from the character generator: cell widths, glyph pixels in the foreground colour, blank
// cells, and the Shift-JIS to JIS conversion that finds the kanji.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "display/character_generator.h"
#include "display/screen.h"
#include "display_fixture.h"
#include "pc98/dos/machine_calls.h"
#include "pc98/core/sjis.h"
#include "pc98/video/unifont_glyphs.h"

namespace {

constexpr uint8_t kFg = 0xF1, kBg = 0x02, kUntouched = 0x5A;

void StartOnMarkedScreen() {
  StartInMode(0x00);
  Chip().Vram().Fill(0, kUntouched, Chip().Vram().Size());
}

uint8_t ScreenAt(int x, int y) { return VramAt(static_cast<uint32_t>(y * ScreenWidth + x)); }

// The cell at (x, 0) shows the character generator's glyph of jis, width 8 or 16.
void ExpectCell(int x, int width, uint16_t jis) {
  GlyphRows rows = JisGlyph(jis);
  int lit = 0;
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < width; ++c) {
      bool on = rows[r] >> (15 - c) & 1;
      lit += on;
      ASSERT_EQ(ScreenAt(x + c, r), on ? kFg : kBg) << "jis " << std::hex << jis << " row " << r << " column " << c;
    }
  }
  if (jis != 0) {
    EXPECT_GT(lit, 0) << "the glyph of " << std::hex << jis << " has pixels";
  }
}

void ExpectBlankCell(int x) {
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 8; ++c) ASSERT_EQ(ScreenAt(x + c, r), kBg) << "column " << x + c << " row " << r;
}

// The cells end where the text ends.
void ExpectEndsAt(int x) {
  for (int r = 0; r < 16; ++r) ASSERT_EQ(ScreenAt(x, r), kUntouched) << "row " << r;
  for (int c = 0; c < x; ++c) ASSERT_EQ(ScreenAt(c, 16), kUntouched) << "below the text, column " << c;
}

TEST(DrawText, LetterThenKanjiGiveAnEightAndASixteenPixelCell) {
  StartOnMarkedScreen();
  std::string text = "A" + Utf8ToSjis("漢");
  DrawText(0, 0, text.c_str(), kFg, kBg);
  ExpectCell(0, 8, 0x2941);   // 'A' in the generator's roman row
  ExpectCell(8, 16, 0x3441);  // 漢 in JIS X 0208
  ExpectEndsAt(24);
}

TEST(DrawText, HalfWidthKatakanaComeFromTheirOwnRow) {
  StartOnMarkedScreen();
  std::string text = Utf8ToSjis("ｱｶ");
  ASSERT_EQ(text, "\xB1\xB6");
  DrawText(0, 0, text.c_str(), kFg, kBg);
  ExpectCell(0, 8, 0x2A31);
  ExpectCell(8, 8, 0x2A36);
  ExpectEndsAt(16);
}

TEST(DrawText, KanaAndKanjiFromBothLeadByteRanges) {
  StartOnMarkedScreen();
  // あ (82 A0) has a trail byte above 9E; ー (81 5B) one below 7F; 漾 (E0 40) a lead byte of the
  // upper range.
  std::string text = Utf8ToSjis("あー漾");
  ASSERT_EQ(text, "\x82\xA0\x81\x5B\xE0\x40");
  DrawText(0, 0, text.c_str(), kFg, kBg);
  ExpectCell(0, 16, 0x2422);
  ExpectCell(16, 16, 0x213C);
  ExpectCell(32, 16, 0x5F21);
  ExpectEndsAt(48);
}

TEST(DrawText, BytesWithoutAGlyphDrawABlankCell) {
  StartOnMarkedScreen();
  DrawText(0, 0, " \x01\x80\xA0\xFD\xFE\xFF", kFg, kBg);
  for (int x = 0; x < 7 * 8; x += 8) ExpectBlankCell(x);
  ExpectEndsAt(56);
}

TEST(DrawText, ALeadByteAtTheEndDrawsNothing) {
  StartOnMarkedScreen();
  DrawText(0, 0, "A\x88", kFg, kBg);
  ExpectCell(0, 8, 0x2941);
  ExpectEndsAt(8);
}

// The generator answers glyph reads only in dot access mode (it reads 0xFF otherwise), so the
// glyph on the screen shows that the reads were made in it; afterwards the text display has the
// generator back.
TEST(DrawText, FollowsTheScrollOriginReadsInDotAccessAndLeavesCodeAccess) {
  StartOnMarkedScreen();
  ScrollOriginX = 16;
  ScrollOriginY = 500;
  Out8(0x68, 0x0A);
  DrawText(4, 2, "W", kFg, kBg);
  EXPECT_FALSE(TheMachine().characterGenerator->DotAccess());
  GlyphRows rows = JisGlyph(0x2957);
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 8; ++c)
      ASSERT_EQ(ScreenAt(20 + c, 502 + r), (rows[r] >> (15 - c) & 1) ? kFg : kBg);
}

struct JisCase {
  uint8_t lead, trail;
  uint16_t jis;
};

void PrintTo(const JisCase& c, std::ostream* os) {
  char text[24];
  std::snprintf(text, sizeof text, "%02X %02X gives %04X", c.lead, c.trail, c.jis);
  *os << text;
}
class ShiftJis : public testing::TestWithParam<JisCase> {};

TEST_P(ShiftJis, ConvertsToJisX0208) {
  const JisCase& c = GetParam();
  EXPECT_EQ(ShiftJisToJis(c.lead, c.trail), c.jis);
}

INSTANTIATE_TEST_SUITE_P(Codes, ShiftJis,
                         testing::Values(JisCase{0x81, 0x40, 0x2121}, JisCase{0x81, 0x7E, 0x215F},
                                         JisCase{0x81, 0x80, 0x2160}, JisCase{0x81, 0x9E, 0x217E},
                                         JisCase{0x81, 0x9F, 0x2221}, JisCase{0x88, 0x9F, 0x3021},
                                         JisCase{0x9F, 0xFC, 0x5E7E}, JisCase{0xE0, 0x40, 0x5F21},
                                         JisCase{0xEA, 0xA4, 0x7426},
                                         // No JIS code: lead byte 0xF0 and above, trail 0x7F or
                                         // outside 0x40-0xFC.
                                         JisCase{0xF0, 0x40, 0}, JisCase{0xFC, 0x9F, 0}, JisCase{0x88, 0x7F, 0},
                                         JisCase{0x88, 0x3F, 0}, JisCase{0x88, 0xFD, 0}));

}  // namespace
