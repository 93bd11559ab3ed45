// Cels behind parts of the picture that are already finished: a cel row that would only cover
// finished pixels is passed over, and a part with a single hole left must still show what lies
// behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "render/compose_fixture.h"
#include "render/compositor.h"

namespace {

using namespace compose_fixture;
using kisswriter::Cel;

// An opaque cel of one value with transparent pixels at the given cel points.
Cel OpaqueWithHoles(uint8_t depth, uint16_t width, uint16_t height, int value,
                    std::initializer_list<std::pair<int, int>> holes) {
  Cel cel = Cel::Filled(depth, width, height, static_cast<uint8_t>(value));
  for (auto [x, y] : holes) cel.At(x, y) = 0;
  return cel;
}

TEST(ComposeFinished, CelsBehindShowOnlyThroughTheHolesLeft) {
  ASSERT_TRUE(StartMachine());
  // The rectangles are 200 wide, so a row ends in a block narrower than the others. Row bands of
  // 20: the first covered whole by an 8-bit cel with one hole; the second by a 4-bit cel cut at
  // both edges of the rectangle, with a hole in its last pixel; the third only at its right edge,
  // the narrow block, with one hole. Behind them a cel that shows through wherever they leave a
  // hole, and behind that one a cel that never shows.
  const std::vector<PlacedCel> cels = {
      {.cel = OpaqueWithHoles(8, 200, 20, 31, {{50, 10}}), .x = 100, .y = 100, .storeAt = 0},
      {.cel = OpaqueWithHoles(4, 211, 20, 7, {{210, 5}, {11, 19}}), .x = 89, .y = 120, .storeAt = 5000},
      {.cel = OpaqueWithHoles(8, 8, 20, 33, {{7, 3}}), .x = 292, .y = 140, .storeAt = 8000},
      {.cel = Cel::Filled(8, 230, 70, 34), .x = 90, .y = 96, .storeAt = 9000},
      {.cel = Cel::Filled(4, 150, 50, 9), .x = 120, .y = 100, .storeAt = 30000, .paletteFile = 1},
  };
  ASSERT_TRUE(PlaceCels(cels));
  for (const int x : {101, 103, 96, 100}) {
    SCOPED_TRACE(testing::Message() << "rectangle from x " << x);
    FillVram(kUntouched);
    ComposeRect(static_cast<int16_t>(x), 100, 200, 60);
    ExpectRect(cels, x, 100, 200, 60);
  }
  EXPECT_EQ(At(150, 110), 34);  // the hole in the first band
  EXPECT_EQ(At(299, 125), 34);  // the 4-bit cel's holes
  EXPECT_EQ(At(100, 139), 34);
  EXPECT_EQ(At(299, 143), 34);  // the hole in the narrow block
  EXPECT_EQ(At(299, 144), 33);
}

TEST(ComposeFinished, NearlyOpaqueOverlappingCelsMatchThePerPixelRule) {
  ASSERT_TRUE(StartMachine());
  std::mt19937 random(11);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  // Crowded cels that are opaque but for a rare single pixel and a transparent margin of their
  // own width, so that much of the picture is finished after the first few, and the cels behind
  // have to be drawn exactly into what is left. Stored one after another over several 64 KB steps.
  std::vector<PlacedCel> cels;
  uint32_t storeAt = 0;
  for (int i = 0; i < 48; ++i) {
    const auto depth = static_cast<uint8_t>(pick(0, 1) ? 4 : 8);
    const auto width = static_cast<uint16_t>(pick(1, 160));
    const auto height = static_cast<uint16_t>(pick(1, 120));
    const int margin = pick(0, 3), holeEvery = pick(150, 400);
    Cel cel = MakeCel(depth, width, height, [&](int x, int y) {
      if (x < margin || x >= width - margin || (x * 31 + y * 17 + i) % holeEvery == 0) return 0;
      return depth == 4 ? 1 + (x + y + i) % 15 : 1 + (x * 7 + y * 3 + i * 29) % 250;
    });
    cels.push_back({.cel = cel,
                    .x = static_cast<int16_t>(pick(120, 330)),
                    .y = static_cast<int16_t>(pick(90, 240)),
                    .storeAt = storeAt,
                    .paletteFile = static_cast<uint8_t>(depth == 4 ? pick(0, 1) : 0)});
    storeAt += kisswriter::CelPixelBytes(depth, width, height) + static_cast<uint32_t>(pick(0, 9000));
  }
  ASSERT_GT(storeAt, 3 * 65536u);
  ASSERT_TRUE(PlaceCels(cels));
  ComposeRect(0, 0, 640, 480);
  ExpectRect(cels, 0, 0, 640, 480);
  for (int k = 0; k < 40; ++k) {
    const int x = pick(100, 420), y = pick(80, 330), w = pick(1, 220), h = pick(1, 120);
    SCOPED_TRACE(testing::Message() << "rectangle " << x << "," << y << " " << w << "x" << h);
    FillVram(kUntouched);
    ComposeRect(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w), static_cast<int16_t>(h));
    // The rectangle grows to a multiple of 4 to the left.
    const int grown = (4 - w % 4) % 4;
    ExpectRect(cels, x - grown, y, w + grown, h);
  }
}

TEST(ComposeFinished, ACelTheWindowDoesNotShowWhollyIsReadThroughItsOwnMapping) {
  // The window mapped for the first cel is left as it is for the second only where it shows all
  // of the second's bytes: not for a run at lower pages, nor for one that runs on past its end.
  struct Case {
    const char* what;
    uint32_t firstAt, secondAt;
  };
  const Case cases[] = {
      {"second run at lower pages", 8 * 16384u + 100, 200},
      {"second run just past the end of the first's window", 100, 4 * 16384u - 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(StartMachine());
    const Cel front = MakeCel(8, 40, 30, [](int x, int y) { return 1 + (x + y) % 200; });
    const Cel back = MakeCel(8, 100, 60, [](int x, int y) { return 1 + (x * 3 + y) % 250; });
    const std::vector<PlacedCel> cels = {
        {.cel = front, .x = 150, .y = 100, .storeAt = c.firstAt},
        {.cel = back, .x = 140, .y = 90, .storeAt = c.secondAt},
    };
    ASSERT_TRUE(PlaceCels(cels));
    ComposeRect(130, 80, 120, 80);
    ExpectRect(cels, 130, 80, 120, 80);
    // The second run was read through the window mapped at its own page.
    const kisswriter::Bytes packed = kisswriter::PackPixels(cels[1].cel);
    ASSERT_NE(EmsWindow(), nullptr);
    EXPECT_TRUE(std::equal(packed.begin(), packed.end(), EmsWindow() + c.secondAt % kEmsPageBytes));
  }
}

}  // namespace
