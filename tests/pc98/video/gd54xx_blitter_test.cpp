// The block-transfer engine: copies of w x h bytes with pitches, forwards and backwards, the busy
// bit, and overlapping moves.
#include <gtest/gtest.h>

#include "board_ports.h"
#include "pc98/machine/machine.h"
#include "support/program_harness.h"

namespace {

const ChipPorts chip = ChipAtOffset(0);
constexpr uint32_t kPitch = 640;

Gd54xxVram& Vram() { return TheMachine().board->Chip().Vram(); }
uint8_t At(int x, int y) { return Vram().Read(static_cast<uint32_t>(y) * kPitch + x); }

// Every pixel of the first 64 lines gets a value of its own position.
void DrawPattern() {
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) Vram().Write(y * kPitch + x, static_cast<uint8_t>(y * 7 + x * 3 + 1));
}
uint8_t Pattern(int x, int y) { return static_cast<uint8_t>(y * 7 + x * 3 + 1); }

void Put24(uint8_t first, uint32_t v) {
  chip.GR(first, v & 0xFF);
  chip.GR(first + 1, (v >> 8) & 0xFF);
  chip.GR(first + 2, (v >> 16) & 0xFF);
}

// The program's sequence for copying rectangle (x1, y1)-(x2, y2) to (dx, dy); returns the number
// of GR31 reads until the engine was done.
int Copy(int x1, int y1, int x2, int y2, int dx, int dy, bool backwards) {
  int w = x2 - x1 + 1, h = y2 - y1 + 1;
  uint32_t s = backwards ? y2 * kPitch + x2 : y1 * kPitch + x1;
  uint32_t d = backwards ? (dy + h - 1) * kPitch + (dx + w - 1) : dy * kPitch + dx;
  chip.GR(0x30, backwards ? 0x01 : 0x00);
  // The chip takes the width and height less one.
  chip.GR(0x20, (w - 1) & 0xFF), chip.GR(0x21, (w - 1) >> 8);
  chip.GR(0x22, (h - 1) & 0xFF), chip.GR(0x23, (h - 1) >> 8);
  chip.GR(0x24, kPitch & 0xFF), chip.GR(0x25, kPitch >> 8);
  chip.GR(0x26, kPitch & 0xFF), chip.GR(0x27, kPitch >> 8);
  Put24(0x28, d);
  Put24(0x2C, s);
  chip.GR(0x32, 0x0D);
  chip.GR(0x31, 0x02);
  int reads = 1;
  while (chip.ReadGR(0x31) & 0x01) ++reads;
  return reads;
}

}  // namespace

TEST(Gd54xxBlitter, ForwardCopyMovesExactlyTheRectangle) {
  FreshMachine();
  DrawPattern();
  Copy(2, 3, 9, 6, 20, 40, false);  // 8 x 4 to (20, 40)
  for (int y = 38; y < 46; ++y)
    for (int x = 18; x < 30; ++x) {
      bool inside = x >= 20 && x < 28 && y >= 40 && y < 44;
      uint8_t expected = inside ? Pattern(x - 18, y - 37) : Pattern(x, y);
      ASSERT_EQ(At(x, y), expected) << x << "," << y;
    }
}

TEST(Gd54xxBlitter, BackwardCopyMovesARectangleDownInsideItself) {
  FreshMachine();
  DrawPattern();
  // One 16-line text row down inside a 32 x 48 block, as the document viewer scrolls.
  Copy(4, 4, 35, 51, 4, 20, true);
  for (int y = 20; y < 68; ++y)
    for (int x = 4; x < 36; ++x) ASSERT_EQ(At(x, y), Pattern(x, y - 16)) << x << "," << y;
  // The column left of it and the line above are untouched.
  for (int y = 0; y < 64; ++y) ASSERT_EQ(At(3, y), Pattern(3, y)) << y;
  for (int x = 0; x < 64; ++x) ASSERT_EQ(At(x, 3), Pattern(x, 3)) << x;
}

TEST(Gd54xxBlitter, BackwardCopyMovesARectangleRightInsideItself) {
  FreshMachine();
  DrawPattern();
  Copy(0, 0, 15, 3, 5, 0, true);
  for (int y = 0; y < 4; ++y)
    for (int x = 5; x < 21; ++x) ASSERT_EQ(At(x, y), Pattern(x - 5, y)) << x << "," << y;
}

TEST(Gd54xxBlitter, TheEngineFollowsTheDirectionItIsGiven) {
  // A move right inside the source, copied forwards, repeats its first bytes: the direction bit
  // matters, and the program must choose it.
  FreshMachine();
  DrawPattern();
  Copy(0, 0, 15, 0, 1, 0, false);
  for (int x = 1; x <= 16; ++x) ASSERT_EQ(At(x, 0), Pattern(0, 0)) << x;
}

TEST(Gd54xxBlitter, BusyForAFewReadsThenDone) {
  FreshMachine();
  DrawPattern();
  int reads = Copy(0, 0, 3, 3, 10, 10, false);
  EXPECT_GT(reads, 1);
  EXPECT_LT(reads, 10);
  EXPECT_EQ(chip.ReadGR(0x31) & 0x03, 0x00);

  // A reset stops the busy report at once.
  chip.GR(0x31, 0x02);
  chip.GR(0x31, 0x04);
  EXPECT_EQ(chip.ReadGR(0x31) & 0x01, 0x00);
}

TEST(Gd54xxBlitter, SizesAreTheRegisterValuesPlusOne) {
  struct Case {
    uint16_t gr20, gr22;  // the values written
    int width, height;    // the bytes and lines copied
  };
  for (const Case& c : {Case{0, 0, 1, 1}, Case{7, 3, 8, 4}, Case{0x100, 1, 257, 2}}) {
    FreshMachine();
    DrawPattern();
    chip.GR(0x30, 0x00);
    chip.GR(0x20, c.gr20 & 0xFF), chip.GR(0x21, c.gr20 >> 8);
    chip.GR(0x22, c.gr22 & 0xFF), chip.GR(0x23, c.gr22 >> 8);
    chip.GR(0x24, kPitch & 0xFF), chip.GR(0x25, kPitch >> 8);
    chip.GR(0x26, kPitch & 0xFF), chip.GR(0x27, kPitch >> 8);
    Put24(0x28, 100 * kPitch);
    Put24(0x2C, 0);
    chip.GR(0x32, 0x0D);
    chip.GR(0x31, 0x02);
    for (int y = 98; y < 106; ++y)
      for (int x = 0; x < 300; ++x) {
        const bool inside = x < c.width && y >= 100 && y < 100 + c.height;
        const uint8_t source = x < 64 ? Pattern(x, y - 100) : 0;  // the pattern is 64 bytes wide
        ASSERT_EQ(At(x, y), inside ? source : 0) << c.gr20 << "," << c.gr22 << " at " << x << "," << y;
      }
  }
}

// After a reset, the write that leaves it starts nothing, even with the start bit; the next one does.
TEST(Gd54xxBlitter, TheWriteThatLeavesResetStartsNothing) {
  FreshMachine();
  DrawPattern();
  chip.GR(0x31, 0x04);
  Copy(0, 0, 3, 0, 10, 100, false);
  EXPECT_EQ(At(10, 100), 0x00) << "started while leaving reset";
  Copy(0, 0, 3, 0, 10, 100, false);
  EXPECT_EQ(At(10, 100), Pattern(0, 0));
  EXPECT_EQ(At(13, 100), Pattern(3, 0));
  EXPECT_EQ(At(14, 100), 0x00);
}

TEST(Gd54xxBlitter, AnotherRasterOperationCopiesNothing) {
  FreshMachine();
  DrawPattern();
  chip.GR(0x30, 0x00);
  chip.GR(0x20, 3), chip.GR(0x21, 0), chip.GR(0x22, 0), chip.GR(0x23, 0);
  Put24(0x28, 100);
  Put24(0x2C, 0);
  chip.GR(0x32, 0x05);
  chip.GR(0x31, 0x02);
  while (chip.ReadGR(0x31) & 0x01) {
  }
  EXPECT_EQ(At(100, 0), 0x00);  // a copy would have put Pattern(0, 0) there
}
