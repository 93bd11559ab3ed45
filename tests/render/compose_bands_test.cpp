// Composing in bands: a pool of any size gives the same picture, however often the rectangle has
// to be split to fit it.
#include <gtest/gtest.h>

#include <set>

#include "render/compose_fixture.h"
#include "render/compositor.h"

namespace {

using namespace compose_fixture;
using kisswriter::Cel;

// A set that covers most of a playfield of the screen's size with overlapping cels of both
// depths, some with holes.
kisswriter::KissSet CoveringSet(int width, int height) {
  kisswriter::KissSet set;
  set.cnf.Playfield(width, height).Border(9).Palette("P.KCF");
  set.AddPalette("P.KCF", kisswriter::Palette::Make(24, 200, 10, [](int, int c) {
    return kisswriter::Rgb{static_cast<uint8_t>(c), 0, 0};
  }));
  std::vector<kisswriter::Position> positions;
  for (int i = 0; i < 24; ++i) {
    const std::string name = "C" + std::to_string(i) + ".CEL";
    const auto depth = static_cast<uint8_t>(i % 2 ? 4 : 8);
    const auto w = static_cast<uint16_t>(width / 3 + 7 * i), h = static_cast<uint16_t>(height / 3 + 5 * i);
    set.AddCel(name, MakeCel(depth, w, h, [&](int x, int y) {
      if ((x / 9 + y / 7 + i) % 4 == 0) return 0;
      return depth == 4 ? 1 + (x / 3 + i) % 15 : 16 + (x + y + 11 * i) % 180;
    }));
    set.cnf.Cel({.object = i, .file = name});
    positions.push_back({(i * 97) % (width - w + 1), (i * 61) % (height - h + 1)});
  }
  set.cnf.Set(0, positions);
  return set;
}

TEST(ComposeBands, EveryPoolSizeGivesTheSamePicture) {
  struct Case {
    const char* what;
    int16_t mode;
    int width, height;
  };
  const Case cases[] = {{"640 x 480", kMode640x480, 640, 480}, {"1024 x 768", kMode1024x768, 1024, 768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ASSERT_TRUE(LoadSet(CoveringSet(c.width, c.height - 40), dir, {}, c.mode));
    LayOut();
    ASSERT_GT(ViewTop, 0);  // the border strip is part of the picture
    ASSERT_GE(WorkBufferCount, 3);
    ComposeRect(0, 0, static_cast<int16_t>(ScreenWidth), static_cast<int16_t>(ScreenHeight));
    const std::vector<uint8_t> fullPool = ScreenIndices();
    EXPECT_GT(std::set<uint8_t>(fullPool.begin(), fullPool.end()).size(), 20u);
    EXPECT_EQ(std::count(fullPool.begin(), fullPool.end(), kUntouched), 0);

    for (uint16_t keep : {3, 2, 1}) {
      SCOPED_TRACE(testing::Message() << keep << " buffers");
      WorkBuffersRelease(static_cast<uint16_t>(WorkBufferCount - keep));
      ASSERT_EQ(WorkBufferCount, keep);
      FillVram(kUntouched);
      ComposeRect(0, 0, static_cast<int16_t>(ScreenWidth), static_cast<int16_t>(ScreenHeight));
      EXPECT_TRUE(ScreenIndices() == fullPool);
    }
  }
}

TEST(ComposeBands, ASmallHeapGivesASmallPoolAndTheSamePicture) {
  TempDir dir;
  Profile small;
  small.heapBytes = 3 * 65008 + 30000;
  ASSERT_TRUE(LoadSet(CoveringSet(448, 320), dir, small));
  EXPECT_EQ(WorkBufferCount, 3);
  LayOut();
  ComposeRect(0, 0, 640, 480);
  const std::vector<uint8_t> smallPool = ScreenIndices();
  EXPECT_EQ(std::count(smallPool.begin(), smallPool.end(), kUntouched), 0);
  // The same set on a machine with the default heap.
  TempDir again;
  ASSERT_TRUE(LoadSet(CoveringSet(448, 320), again));
  ASSERT_GT(WorkBufferCount, 3);
  LayOut();
  ComposeRect(0, 0, 640, 480);
  EXPECT_TRUE(ScreenIndices() == smallPool);
}

}  // namespace
