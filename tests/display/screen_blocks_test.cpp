// Blocks, fills and frames through the banked window, including rows that run over the window's
// end, screen-to-screen copies in both directions, the colour table and the display start.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "display/screen.h"
#include "display_fixture.h"
#include "host/picture/picture_capture.h"

namespace {

constexpr uint8_t kUntouched = 0x5A;

using Expected = std::function<uint8_t(int x, int y)>;

// In mode 10 a line is 800 bytes, so the 32 KB window ends inside a line. A rectangle whose top
// row starts at window offset 15960 (x 760, y 19) has its row 21 (y 40) starting 8 bytes before
// the window end; with width 16 that row is split after 8 bytes.
constexpr int kCrossX = 760, kCrossY = 19, kCrossRow = 40;

void StartOnMarkedScreen() {
  StartInMode(0x10);
  Chip().Vram().Fill(0, kUntouched, Chip().Vram().Size());
}

// Every byte of display memory, seen as lines of the screen's width, is expected(x, y).
void ExpectEveryByte(const Expected& expected) {
  const int w = ScreenWidth;
  int wrong = 0;
  for (uint32_t a = 0; a < Chip().Vram().Size() && wrong < 5; ++a) {
    int x = static_cast<int>(a % w), y = static_cast<int>(a / w);
    uint8_t want = expected(x, y);
    if (VramAt(a) != want) {
      ADD_FAILURE() << "at (" << x << "," << y << "): " << int{VramAt(a)} << " instead of " << int{want};
      ++wrong;
    }
  }
}

bool Inside(int x, int y, int x1, int y1, int x2, int y2) { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }

// Every byte of display memory: as expected(x, y) inside the rectangle, untouched elsewhere.
void ExpectOnlyRectangle(int x1, int y1, int x2, int y2, const Expected& expected) {
  ExpectEveryByte([&](int x, int y) { return Inside(x, y, x1, y1, x2, y2) ? expected(x, y) : kUntouched; });
}

uint8_t Pattern(int x, int y) { return static_cast<uint8_t>((x * 7 + y * 13) % 251 + 1); }

std::vector<uint8_t> PatternBlock(int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> block;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) block.push_back(Pattern(x, y));
  return block;
}

static_assert((kCrossY * 800 + kCrossX) % 16384 + (kCrossRow - kCrossY) * 800 == 0x8000 - 8,
              "the rectangles below must meet the window end where they are meant to");

struct RectCase {
  const char* name;
  int x1, y1, x2, y2;
};

void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

// Rectangles that meet the window end in their bottom row, in a middle row, and one whose top
// row straddles a 16 KB bank boundary; and one far down in the memory, beyond the first megabyte.
const RectCase kRects[] = {
    {"BottomRowSplit", kCrossX, kCrossY, kCrossX + 15, kCrossRow},
    {"MiddleRowSplit", kCrossX, kCrossY, kCrossX + 15, kCrossRow + 5},
    {"TopRowOverBankBoundary", 376, 20, 391, 30},
    {"OddLeftEdge", 101, 30, 160, 90},
    {"ManyWindowsDown", 0, 1300, 799, 1400},
};

class BlockRows : public testing::TestWithParam<RectCase> {};

TEST_P(BlockRows, PutBlockLandsEveryByteAndGetBlockReadsItBack) {
  const RectCase& c = GetParam();
  StartOnMarkedScreen();
  std::vector<uint8_t> block = PatternBlock(c.x1, c.y1, c.x2, c.y2);
  PutBlock(static_cast<int16_t>(c.x1), static_cast<int16_t>(c.y1), static_cast<int16_t>(c.x2),
           static_cast<int16_t>(c.y2), block.data());
  ExpectOnlyRectangle(c.x1, c.y1, c.x2, c.y2, Pattern);

  std::vector<uint8_t> back(block.size(), 0);
  GetBlock(static_cast<int16_t>(c.x1), static_cast<int16_t>(c.y1), static_cast<int16_t>(c.x2),
           static_cast<int16_t>(c.y2), back.data());
  EXPECT_EQ(back, block);
}

TEST_P(BlockRows, FillRectFillsEveryRowToItsEnd) {
  const RectCase& c = GetParam();
  StartOnMarkedScreen();
  FillRect(static_cast<int16_t>(c.x1), static_cast<int16_t>(c.y1), static_cast<int16_t>(c.x2),
           static_cast<int16_t>(c.y2), 0x33);
  ExpectOnlyRectangle(c.x1, c.y1, c.x2, c.y2, [](int, int) { return uint8_t{0x33}; });
}

TEST_P(BlockRows, DrawBoxKeepsItsFrameAcrossTheSplit) {
  const RectCase& c = GetParam();
  StartOnMarkedScreen();
  DrawBox(static_cast<int16_t>(c.x1), static_cast<int16_t>(c.y1), static_cast<int16_t>(c.x2),
          static_cast<int16_t>(c.y2), 0xB0, 0x0F);
  ExpectOnlyRectangle(c.x1, c.y1, c.x2, c.y2, [&](int x, int y) {
    bool frame = y == c.y1 || y == c.y2 || x == c.x1 || x == c.x2;
    return frame ? uint8_t{0xB0} : uint8_t{0x0F};
  });
}

INSTANTIATE_TEST_SUITE_P(Rects, BlockRows, testing::ValuesIn(kRects),
                         [](const testing::TestParamInfo<RectCase>& info) { return info.param.name; });

TEST(BlockRows, FollowTheScrollOrigin) {
  StartOnMarkedScreen();
  ScrollOriginX = 40;
  ScrollOriginY = 600;
  std::vector<uint8_t> block = PatternBlock(10, 5, 25, 8);
  PutBlock(10, 5, 25, 8, block.data());
  ExpectOnlyRectangle(50, 605, 65, 608, [](int x, int y) { return Pattern(x - 40, y - 600); });
}

TEST(DrawBox, WithTwoColumnsHasNoFill) {
  StartOnMarkedScreen();
  DrawBox(10, 10, 11, 14, 0xB0, 0x0F);
  ExpectOnlyRectangle(10, 10, 11, 14, [](int, int) { return uint8_t{0xB0}; });
}

class FillVramOf : public testing::TestWithParam<uint8_t> {};

TEST_P(FillVramOf, FillsTheWholeMemory) {
  uint8_t vram = GetParam();
  StartInMode(0x00, BoardProfile(BoardKind::IdRegister, 0, 0x5434, vram));
  FillVram(0x77);
  uint32_t size = Chip().Vram().Size();
  ASSERT_EQ(size, vram * 1048576u);
  uint32_t wrong = 0;
  for (uint32_t a = 0; a < size; ++a) wrong += VramAt(a) != 0x77;
  EXPECT_EQ(wrong, 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FillVramOf, testing::Values(1, 2, 4),
                         [](const testing::TestParamInfo<uint8_t>& info) {
                           return std::to_string(info.param) + "Mb";
                         });

// CopyRect: the source rectangle (100,100)-(299,199) holds the pattern.
enum class Direction { kForwards, kBackwards, kEither };
constexpr uint8_t kFrame = 0xC3;
struct CopyCase {
  const char* name;
  int dx, dy;
  Direction direction;
};

void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

const CopyCase kCopies[] = {
    {"OneTextLineDown", 100, 116, Direction::kBackwards},
    {"OneTextLineUp", 100, 84, Direction::kForwards},
    {"RightInsideItself", 104, 100, Direction::kBackwards},
    {"LeftInsideItself", 96, 100, Direction::kForwards},
    {"DownAndRight", 108, 120, Direction::kBackwards},
    {"DownAndLeft", 96, 108, Direction::kBackwards},
    {"UpAndLeft", 96, 92, Direction::kForwards},
    // Overlaps that the destination's edges alone do not reveal.
    {"UpAndRight", 104, 92, Direction::kForwards},
    {"OntoItsLastRow", 100, 199, Direction::kBackwards},
    {"OntoItsLastColumn", 299, 100, Direction::kBackwards},
    {"ElsewhereBelow", 400, 300, Direction::kEither},
    {"ElsewhereAbove", 420, 0, Direction::kEither},
};

class Copy : public testing::TestWithParam<CopyCase> {};

TEST_P(Copy, KeepsTheContentWhereverItMoves) {
  const CopyCase& c = GetParam();
  StartOnMarkedScreen();
  // A frame around the source shows a copy one column or row too large at any side.
  FillRect(99, 99, 300, 200, kFrame);
  std::vector<uint8_t> block = PatternBlock(100, 100, 299, 199);
  PutBlock(100, 100, 299, 199, block.data());
  CopyRect(100, 100, 299, 199, static_cast<int16_t>(c.dx), static_cast<int16_t>(c.dy));
  if (c.direction != Direction::kEither) {
    EXPECT_EQ(Chip().GR(0x30) & 0x01, c.direction == Direction::kBackwards ? 1 : 0);
  }
  // The destination holds the source as it was; what is left of the source outside it keeps the
  // pattern, and every other byte is untouched.
  ExpectEveryByte([&](int x, int y) {
    if (Inside(x, y, c.dx, c.dy, c.dx + 199, c.dy + 99)) return Pattern(x - c.dx + 100, y - c.dy + 100);
    if (Inside(x, y, 100, 100, 299, 199)) return Pattern(x, y);
    return Inside(x, y, 99, 99, 300, 200) ? kFrame : kUntouched;
  });
}

INSTANTIATE_TEST_SUITE_P(Moves, Copy, testing::ValuesIn(kCopies),
                         [](const testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

TEST(Copy, FollowsTheScrollOrigin) {
  StartOnMarkedScreen();
  ScrollOriginY = 700;
  std::vector<uint8_t> block = PatternBlock(0, 0, 63, 15);
  PutBlock(0, 0, 63, 15, block.data());
  CopyRect(0, 0, 63, 15, 200, 16);
  ExpectEveryByte([](int x, int y) {
    if (Inside(x, y, 200, 716, 263, 731)) return Pattern(x - 200, y - 716);
    return Inside(x, y, 0, 700, 63, 715) ? Pattern(x, y - 700) : kUntouched;
  });
}

TEST(Dac, TakesSixBitsOfEachComponent) {
  StartInMode(0x00);
  const uint8_t colour[3] = {255, 128, 7};
  SetDacEntry(colour, 200);
  auto entry = Chip().Dac().Entry(200);
  EXPECT_EQ(entry[0], 63);
  EXPECT_EQ(entry[1], 32);
  EXPECT_EQ(entry[2], 1);
}

struct StartCase {
  int16_t mode;
  int16_t x, y;
  uint32_t start;  // byte address of the picture's top-left
};

std::string StartName(const StartCase& c) {
  return "Mode" + std::to_string(c.mode) + "At" + std::to_string(c.x) + "x" + std::to_string(c.y);
}

void PrintTo(const StartCase& c, std::ostream* os) { *os << StartName(c); }

const StartCase kStarts[] = {
    {0x10, 0, 0, 0},          {0x10, 4, 0, 4},           {0x10, 6, 0, 4},
    {0x10, 0, 1, 800},        {0x20, 8, 100, 102408},    {0x50, 0, 1600, 1280u * 1600},
    {0x50, 0, 3000, 1280u * 3000},
};

class DisplayStart : public testing::TestWithParam<StartCase> {};

TEST_P(DisplayStart, MovesInStepsOfFourBytes) {
  const StartCase& c = GetParam();
  StartInMode(c.mode);
  SetDisplayStart(c.x, c.y);
  EXPECT_EQ(Chip().Geometry().start, c.start);
  EXPECT_EQ(Chip().Geometry().pitch, ScreenWidth) << "the line length is untouched";
}

INSTANTIATE_TEST_SUITE_P(Starts, DisplayStart, testing::ValuesIn(kStarts),
                         [](const testing::TestParamInfo<StartCase>& info) { return StartName(info.param); });

TEST(DisplayStart, SixIsFourAndTheMonitorShowsIt) {
  StartInMode(0x10);
  Chip().Vram().Write(800 * 3 + 4, 9);
  SetDisplayStart(6, 3);
  EXPECT_EQ(MonitorIndexAt(0, 0), 9);
}

}  // namespace
