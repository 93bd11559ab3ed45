// The PC-98's text screen: what the console writes lands in the text VRAM at A000 (codes) and A200
// (attributes) as the console driver puts it there, and the monitor shows it with the character
// generator's glyphs while the CRT switch selects the PC-98's own picture.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "host/picture/picture_capture.h"
#include "pc98/dos/dos_file.h"
#include "pc98/machine/machine.h"
#include "pc98/core/sjis.h"
#include "pc98/video/unifont_glyphs.h"
#include "support/printable.h"
#include "support/program_harness.h"
#include "support/text_screen_rows.h"

namespace {

constexpr uint32_t kCodes = 0xA0000, kAttributes = 0xA2000;

uint16_t CodeAt(int column, int row) {
  const uint32_t at = kCodes + static_cast<uint32_t>(row * 160 + column * 2);
  return static_cast<uint16_t>(TheMachine().memory.Read8(at) | TheMachine().memory.Read8(at + 1) << 8);
}
uint8_t AttributeAt(int column, int row) {
  return TheMachine().memory.Read8(kAttributes + static_cast<uint32_t>(row * 160 + column * 2));
}

void Print(const std::string& utf8) { DosPrintf(DosStdout(), "%s", Utf8ToSjis(utf8).c_str()); }

TEST(TextScreen, TheConsoleWritesCodesAndAttributesAtTheCursor) {
  FreshMachine();
  Print("Ab\r\nx\tY亜");
  EXPECT_EQ(CodeAt(0, 0), 'A');
  EXPECT_EQ(CodeAt(1, 0), 'b');
  EXPECT_EQ(AttributeAt(0, 0), 0xE1) << "white, shown";
  EXPECT_EQ(CodeAt(0, 1), 'x');
  EXPECT_EQ(CodeAt(8, 1), 'Y') << "a tab goes to the next multiple of eight";
  // 亜 is JIS 0x3021: the first byte less 0x20 low, the second high; the right half has bit 7.
  EXPECT_EQ(CodeAt(9, 1), 0x2110);
  EXPECT_EQ(CodeAt(10, 1), 0x2190);
  EXPECT_EQ(CodeAt(11, 1), ' ');
  // The console's own output is still there for the terminal.
  EXPECT_EQ(TheMachine().console.Output(1), "Ab\r\nx\tY亜");
}

TEST(TextScreen, TheLastRowScrollsAndClearingStartsAtTheTop) {
  FreshMachine();
  for (int i = 0; i < 26; ++i) DosPrintf(DosStdout(), "line %d\n", i);
  EXPECT_EQ(CodeAt(5, 0), '2') << "line 2 is the top row";
  EXPECT_EQ(CodeAt(5, 23), '2');
  EXPECT_EQ(CodeAt(6, 23), '5') << "line 25 above the cursor's row";
  EXPECT_EQ(CodeAt(0, 24), ' ') << "the cursor's row is empty";
  // A line longer than the row goes on in the next.
  DosPrintf(DosStdout(), "%s", std::string(81, 'w').c_str());
  EXPECT_EQ(CodeAt(79, 23), 'w');
  EXPECT_EQ(CodeAt(0, 24), 'w');
  EXPECT_EQ(CodeAt(1, 24), ' ');

  DosPrintf(DosStdout(), "\x1b[2Jtop\x1b[3;5Hz");
  EXPECT_EQ(CodeAt(0, 0), 't');
  EXPECT_EQ(CodeAt(5, 0), ' ');
  EXPECT_EQ(CodeAt(4, 2), 'z');
  EXPECT_EQ(CodeAt(0, 23), ' ');
}

TEST(TextScreen, TheMonitorShowsItWithTheGlyphsWhileTheSwitchSelectsThePc98) {
  FreshMachine();
  Print("\n A亜");
  const RgbImage image = CaptureMonitor();
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  // Cell (1, 1) holds A, cells (2, 1) and (3, 1) the two halves of 亜, each 8 x 16 dots.
  const GlyphRows a = JisGlyph(0x2941), kanji = JisGlyph(0x3021);
  int lit = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool aDot = a[y] >> (15 - x) & 1, left = kanji[y] >> (15 - x) & 1, right = kanji[y] >> (7 - x) & 1;
      lit += aDot + left + right;
      const std::array<uint8_t, 3> white{255, 255, 255}, black{0, 0, 0};
      EXPECT_EQ(image.At(8 + x, 16 + y), aDot ? white : black) << x << "," << y;
      EXPECT_EQ(image.At(16 + x, 16 + y), left ? white : black) << x << "," << y;
      EXPECT_EQ(image.At(24 + x, 16 + y), right ? white : black) << x << "," << y;
    }
  }
  EXPECT_GT(lit, 40) << "the glyphs have dots";
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(image.At(x, 16 + y), (std::array<uint8_t, 3>{0, 0, 0}));
  // An attribute without its shown bit hides the cell.
  TheMachine().memory.Write8(kAttributes + 160 + 2, 0xE0);
  const RgbImage hidden = CaptureMonitor();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(hidden.At(8 + x, 16 + y), (std::array<uint8_t, 3>{0, 0, 0}));
}

// The console's escape sequences, written after three rows of ten letters that leave the cursor
// after the third; each case ends with "*", which shows where the cursor went. The rows not named
// must be empty.
struct EscapeCase {
  const char* name;
  std::string written;
  std::map<int, std::string> rows;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name << " " << Printable(c.written); }

const std::string kA(10, 'A'), kB(10, 'B'), kC(10, 'C');

const EscapeCase kEscapeCases[] = {
    // What the program writes to take its last line back.
    {"UpOneAndEraseToTheLineEnd", "\r\x1b[1A\x1b[K*", {{0, kA}, {1, "*"}, {2, kC}}},
    {"UpWithoutANumberIsOne", "\x1b[A*", {{0, kA}, {1, kB + "*"}, {2, kC}}},
    {"UpWithZeroIsOne", "\x1b[0A*", {{0, kA}, {1, kB + "*"}, {2, kC}}},
    {"UpTwo", "\x1b[2A*", {{0, kA + "*"}, {1, kB}, {2, kC}}},
    {"UpStopsAtTheTop", "\x1b[9A*", {{0, kA + "*"}, {1, kB}, {2, kC}}},
    {"Down", "\x1b[B*", {{0, kA}, {1, kB}, {2, kC}, {3, std::string(10, ' ') + "*"}}},
    {"DownStopsAtTheBottom", "\x1b[99B*", {{0, kA}, {1, kB}, {2, kC}, {24, std::string(10, ' ') + "*"}}},
    {"Right", "\r\x1b[3C*", {{0, kA}, {1, kB}, {2, "CCC*CCCCCC"}}},
    {"RightStopsAtTheLastColumn", "\x1b[99C*", {{0, kA}, {1, kB}, {2, kC + std::string(69, ' ') + "*"}}},
    {"Left", "\x1b[4D*", {{0, kA}, {1, kB}, {2, "CCCCCC*CCC"}}},
    {"LeftStopsAtTheFirstColumn", "\x1b[99D*", {{0, kA}, {1, kB}, {2, "*CCCCCCCCC"}}},
    {"PlaceCountsFromOne", "\x1b[4;6H*", {{0, kA}, {1, kB}, {2, kC}, {3, "     *"}}},
    {"PlaceWithF", "\x1b[2;3f*", {{0, kA}, {1, "BB*BBBBBBB"}, {2, kC}}},
    {"PlaceWithoutNumbersGoesHome", "\x1b[H*", {{0, "*AAAAAAAAA"}, {1, kB}, {2, kC}}},
    {"PlaceStopsAtTheLastCell", "\x1b[99;99H*", {{0, kA}, {1, kB}, {2, kC}, {24, std::string(79, ' ') + "*"}}},
    {"EraseToTheLineEnd", "\r\x1b[5C\x1b[0K", {{0, kA}, {1, kB}, {2, "CCCCC"}}},
    {"EraseFromTheLineStartToTheCursor", "\r\x1b[5C\x1b[1K*", {{0, kA}, {1, kB}, {2, "     *CCCC"}}},
    {"EraseTheLineCursorStays", "\x1b[2K*", {{0, kA}, {1, kB}, {2, std::string(10, ' ') + "*"}}},
    {"EraseToTheScreenEnd", "\x1b[2;4H\x1b[J*", {{0, kA}, {1, "BBB*"}}},
    {"EraseToTheScreenEndWithZero", "\x1b[2;4H\x1b[0J", {{0, kA}, {1, "BBB"}}},
    {"EraseFromTheScreenStartToTheCursor", "\x1b[2;4H\x1b[1J*", {{1, "   *BBBBBB"}, {2, kC}}},
    {"EraseTheScreenGoesHome", "\x1b[2J*", {{0, "*"}}},
    {"EscStarClearsAndGoesHome", "\x1b**", {{0, "*"}}},
    {"SaveAndRestoreTheCursor", "\x1b[s\x1b[H\x1b[u*", {{0, kA}, {1, kB}, {2, kC + "*"}}},
    {"SaveAndRestoreWithTheMark", "\x1b[>s\x1b[1;1H\x1b[>u*", {{0, kA}, {1, kB}, {2, kC + "*"}}},
    // The cursor's visibility, the function key row, attributes, kanji and graphic characters:
    // nothing of them is printed, nothing moves.
    {"OthersArePassedOverWhole", "\x1b[>5h\x1b[>5l\x1b[>1h\x1b[0;1;37m\x1b)0\x1b)3\x1b[5Z*",
     {{0, kA}, {1, kB}, {2, kC + "*"}}},
    {"AControlCharacterBreaksASequenceOff", "\x1b[2\r*", {{0, kA}, {1, kB}, {2, "*CCCCCCCCC"}}},
};

class Escapes : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escapes, MoveTheCursorAndEraseAsTheConsoleDoes) {
  const EscapeCase& c = GetParam();
  FreshMachine();
  DosPrintf(DosStdout(), "%s\r\n%s\r\n%s", kA.c_str(), kB.c_str(), kC.c_str());
  DosPrintf(DosStdout(), "%s", c.written.c_str());
  for (int row = 0; row < TextScreen::kRows; ++row) {
    const auto expected = c.rows.find(row);
    EXPECT_EQ(TextScreenRow(row), expected == c.rows.end() ? "" : expected->second) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(TextScreen, Escapes, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
