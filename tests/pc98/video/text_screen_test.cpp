// The PC-98's text screen: what the console writes lands in the text VRAM at A000 (codes) and A200
// (attributes) as the console driver puts it there, and the monitor shows it with the character
// generator's glyphs while the CRT switch selects the PC-98's own picture.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "host/picture/picture_capture.h"
#include "pc98/dos/dos_file.h"
#include "pc98/machine/machine.h"
#include "pc98/core/sjis.h"
#include "pc98/video/unifont_glyphs.h"
#include "support/program_harness.h"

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

}  // namespace
