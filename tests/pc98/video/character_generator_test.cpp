// The character generator read as the program reads it: kanji by JIS code in two halves, ANK and
// half-width katakana in the 8-dot rows, blank cells, and the access mode port.
#include <gtest/gtest.h>

#include <array>

#include "pc98/machine/machine.h"
#include "support/program_harness.h"
#include "pc98/dos/machine_calls.h"

namespace {

struct Kanji {
  std::array<uint8_t, 16> left{}, right{};
  bool Empty() const {
    for (int r = 0; r < 16; ++r)
      if (left[r] || right[r]) return false;
    return true;
  }
};

// Glyph rows answer the processor only in dot access mode.
constexpr uint8_t kDotAccess = 0x0B, kCodeAccess = 0x0A;

Kanji ReadKanji(uint16_t jis) {
  Kanji k;
  Out8(0x68, kDotAccess);
  Out8(0xA1, jis & 0xFF);
  Out8(0xA3, static_cast<uint8_t>((jis >> 8) - 0x20));
  for (uint8_t r = 0; r < 16; ++r) {
    Out8(0xA5, r);
    k.right[r] = In8(0xA9);
    Out8(0xA5, r | 0x20);
    k.left[r] = In8(0xA9);
  }
  return k;
}

// An ANK (0x21-0x7F) or half-width katakana (0xA1-0xDF) byte.
std::array<uint8_t, 16> ReadAnk(uint8_t b) {
  std::array<uint8_t, 16> rows{};
  Out8(0x68, kDotAccess);
  Out8(0xA1, b >= 0xA1 ? b - 0x80 : b);
  Out8(0xA3, b >= 0xA1 ? 0x0A : 0x09);
  for (uint8_t r = 0; r < 16; ++r) {
    Out8(0xA5, r | 0x20);
    rows[r] = In8(0xA9);
  }
  return rows;
}

int SetBits(const std::array<uint8_t, 16>& rows) {
  int n = 0;
  for (uint8_t r : rows) n += __builtin_popcount(r);
  return n;
}

}  // namespace

TEST(CharacterGenerator, AnkLettersHaveShapes) {
  FreshMachine();
  auto a = ReadAnk('A');
  auto b = ReadAnk('B');
  EXPECT_GT(SetBits(a), 10);
  EXPECT_NE(a, b);
  // The 8-dot glyph keeps to the cell: its top and bottom rows are empty, as in every 16-dot font.
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(a[15], 0);
  // 0x5C is the yen sign of JIS X 0201, not a backslash: it has a horizontal bar.
  auto yen = ReadAnk(0x5C);
  bool bar = false;
  for (uint8_t r : yen) bar = bar || r >= 0x7C;
  EXPECT_TRUE(bar);
}

TEST(CharacterGenerator, HalfWidthKatakanaComeFromRow0A) {
  FreshMachine();
  auto ka = ReadAnk(0xB6);  // ｶ
  auto a = ReadAnk(0xB1);   // ｱ
  EXPECT_GT(SetBits(ka), 8);
  EXPECT_GT(SetBits(a), 8);
  EXPECT_NE(ka, a);
}

TEST(CharacterGenerator, KanjiFillBothHalves) {
  FreshMachine();
  Kanji a = ReadKanji(0x3021);  // 亜
  EXPECT_GT(SetBits(a.left), 10);
  EXPECT_GT(SetBits(a.right), 10);
  Kanji hiragana = ReadKanji(0x2422);  // あ
  EXPECT_FALSE(hiragana.Empty());
  EXPECT_NE(hiragana.left, a.left);
  // NEC's own row 13 is there too: a circled one.
  EXPECT_FALSE(ReadKanji(0x2D21).Empty());
}

TEST(CharacterGenerator, ANarrowSymbolSitsInTheMiddleOfAFullWidthCell) {
  FreshMachine();
  Kanji degree = ReadKanji(0x216B);  // °
  ASSERT_FALSE(degree.Empty());
  for (int r = 0; r < 16; ++r) {
    EXPECT_EQ(degree.left[r] & 0xF0, 0) << r;
    EXPECT_EQ(degree.right[r] & 0x0F, 0) << r;
  }
}

TEST(CharacterGenerator, BlankCellsGiveZeroRows) {
  FreshMachine();
  EXPECT_TRUE(ReadKanji(0x2121).Empty());  // the full-width space
  EXPECT_TRUE(ReadKanji(0x0000).Empty());  // what an unconvertible Shift-JIS code becomes
  EXPECT_TRUE(ReadKanji(0x2F21).Empty());  // an unassigned row
  EXPECT_EQ(SetBits(ReadAnk(0x7F)), 0);
  // An ANK glyph has nothing in its right half.
  Out8(0x68, kDotAccess);
  Out8(0xA1, 'A');
  Out8(0xA3, 0x09);
  for (uint8_t r = 0; r < 16; ++r) {
    Out8(0xA5, r);
    EXPECT_EQ(In8(0xA9), 0) << +r;
  }
}

TEST(CharacterGenerator, Port68SwitchesBetweenCodeAndDotAccess) {
  Machine& m = FreshMachine();
  EXPECT_FALSE(m.characterGenerator->DotAccess());
  Out8(0x68, 0x0B);
  EXPECT_TRUE(m.characterGenerator->DotAccess());
  Out8(0x68, 0x08);  // another flip-flop of the same port
  EXPECT_TRUE(m.characterGenerator->DotAccess());
  Out8(0x68, 0x0A);
  EXPECT_FALSE(m.characterGenerator->DotAccess());
}

TEST(CharacterGenerator, AnswersGlyphReadsOnlyInDotAccessMode) {
  FreshMachine();
  const std::array<uint8_t, 16> a = ReadAnk('A');
  ASSERT_GT(SetBits(a), 10);
  Out8(0x68, kCodeAccess);
  Out8(0xA1, 'A');
  Out8(0xA3, 0x09);
  for (uint8_t r = 0; r < 16; ++r) {
    Out8(0xA5, r | 0x20);
    EXPECT_EQ(In8(0xA9), 0xFF) << +r;
  }
  Out8(0x68, kDotAccess);
  Out8(0xA5, 0x25);
  EXPECT_EQ(In8(0xA9), a[5]);
}
