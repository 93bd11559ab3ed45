// What the compositor draws from the cels: priority and transparency, set views, the 4-bit colour
// rules, positions it never draws, the border strip and the menu bar.
#include <gtest/gtest.h>

#include <random>

#include "pc98/dos/machine_calls.h"
#include "render/compose_fixture.h"
#include "render/compositor.h"

namespace {

using namespace compose_fixture;
using kisswriter::Cel;

kisswriter::Palette Palette(int colours) {
  return kisswriter::Palette::Make(24, colours, 10, [](int g, int c) {
    return kisswriter::Rgb{static_cast<uint8_t>(c), static_cast<uint8_t>(g * 20), static_cast<uint8_t>(255 - c)};
  });
}

TEST(ComposeCels, EarlierCelsAreInFrontAndTransparentPixelsShowWhatIsBehind) {
  kisswriter::KissSet set;
  set.cnf.Playfield(448, 320).Border(5).Palette("P.KCF").Palette("Q.KCF");
  set.cnf.Cel({.object = 0, .file = "FRONT.CEL"})
      .Cel({.object = 1, .file = "BACK.CEL"})
      .Cel({.object = 2, .file = "OTHER.CEL", .setMask = kisswriter::SetMask({1})})
      .Cel({.object = 3, .file = "SECOND.CEL", .palette = 1});
  const kisswriter::Position view[] = {{100, 100}, {90, 90}, {80, 80}, {300, 50}};
  set.cnf.Set(0, view).Set(1, view);
  set.AddPalette("P.KCF", Palette(64)).AddPalette("Q.KCF", Palette(16));
  // A 40 x 40 frame of colour 20 with a 10 x 10 hole, over a solid 60 x 60 block of colour 30,
  // over a cel that only set view 1 shows.
  set.AddCel("FRONT.CEL", MakeCel(8, 40, 40, [](int x, int y) { return x >= 15 && x < 25 && y >= 15 && y < 25 ? 0 : 20; }));
  set.AddCel("BACK.CEL", Cel::Filled(8, 60, 60, 30));
  set.AddCel("OTHER.CEL", Cel::Filled(8, 100, 100, 40));
  // 4-bit pixels of the second palette file show as its colours: value 3 is entry 64 + 3 - 1.
  set.AddCel("SECOND.CEL", Cel::Filled(4, 10, 10, 3));
  TempDir dir;
  ASSERT_TRUE(LoadSet(set, dir));
  ASSERT_EQ(PaletteTable[1], 64);
  LayOut();
  ComposeRect(ViewLeft, ViewTop, ViewRight - ViewLeft + 1, ViewBottom - ViewTop + 1);

  const int ox = ViewLeft, oy = ViewTop;
  struct Point {
    const char* what;
    int x, y, colour;
  };
  const Point points[] = {
      {"front frame", 100, 100, 20}, {"front frame's last pixel", 139, 139, 20},
      {"through the hole", 120, 120, 30}, {"hole's last pixel", 124, 124, 30},
      {"back beside the front", 145, 145, 30}, {"back's first pixel", 90, 90, 30},
      {"cel of another view", 85, 85, 0}, {"nothing", 200, 250, 0},
      {"second palette file", 305, 55, 66},
  };
  for (const Point& p : points) EXPECT_EQ(At(ox + p.x, oy + p.y), p.colour) << p.what;

  // Set view 1 shows the third cel behind the other two.
  CurrentSet = 1;
  ComposeRect(ViewLeft, ViewTop, ViewRight - ViewLeft + 1, ViewBottom - ViewTop + 1);
  EXPECT_EQ(At(ox + 85, oy + 85), 40);
  EXPECT_EQ(At(ox + 120, oy + 120), 30);
  EXPECT_EQ(At(ox + 100, oy + 100), 20);
  // A cel that FKiSS unmapped is gone from the next picture.
  CelTable[1].setMask = 0;
  ComposeRect(ViewLeft, ViewTop, ViewRight - ViewLeft + 1, ViewBottom - ViewTop + 1);
  EXPECT_EQ(At(ox + 100, oy + 100), 30);
}

TEST(ComposeCels, OddWidth4BitCelCutAtEveryColumnUsesTheRightNibbleAndNeverThePadding) {
  ASSERT_TRUE(StartMachine());
  // Columns 1..7 hold values 1..7; behind it a solid 8-bit cel of colour 200, where a drawn
  // padding nibble would show.
  const std::vector<PlacedCel> cels = {
      {.cel = MakeCel(4, 7, 3, [](int x, int) { return x + 1; }), .x = 201, .y = 101, .storeAt = 0},
      {.cel = Cel::Filled(8, 40, 10, 200), .x = 190, .y = 98, .storeAt = 1000},
  };
  ASSERT_TRUE(PlaceCels(cels));
  // The padding nibbles of the 4-bit rows are not zero in this file.
  ASSERT_TRUE(StoreBytes(0, {0x12, 0x34, 0x56, 0x7F, 0x12, 0x34, 0x56, 0x7F, 0x12, 0x34, 0x56, 0x7F}));
  for (int x = 197; x <= 209; ++x) {
    for (int w = 1; w <= 12; ++w) {
      SCOPED_TRACE(testing::Message() << "rectangle from " << x << ", width " << w);
      FillVram(kUntouched);
      ComposeRect(static_cast<int16_t>(x), 100, static_cast<int16_t>(w), 5);
      ExpectRect(cels, x, 100, w, 5);
    }
  }
}

TEST(ComposeCels, ManyOverlappingCelsMatchThePerPixelRule) {
  ASSERT_TRUE(StartMachine());
  std::mt19937 random(7);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::vector<PlacedCel> cels;
  uint32_t storeAt = 0;
  for (int i = 0; i < 40; ++i) {
    const auto depth = static_cast<uint8_t>(pick(0, 1) ? 4 : 8);
    const auto width = static_cast<uint16_t>(pick(1, 90));
    const auto height = static_cast<uint16_t>(pick(1, 60));
    // Transparent runs of any length between opaque ones, and holes the width of one pixel.
    const int holeEvery = pick(2, 9);
    Cel cel = MakeCel(depth, width, height, [&](int x, int y) {
      if ((x * 7 + y * 3) % holeEvery == 0 || (x / 5 + y / 4) % 3 == 0) return 0;
      return depth == 4 ? 1 + (x + i) % 15 : 1 + (x * 13 + y + i * 17) % 250;
    });
    PlacedCel placed{.cel = cel,
                     .x = static_cast<int16_t>(pick(90, 300)),
                     .y = static_cast<int16_t>(pick(70, 200)),
                     .storeAt = storeAt,
                     .setMask = static_cast<uint16_t>(pick(0, 5) ? kAllSetViews : 0x2),
                     .paletteFile = static_cast<uint8_t>(depth == 4 ? pick(0, 1) : 0)};
    storeAt += kisswriter::CelPixelBytes(depth, width, height) + static_cast<uint32_t>(pick(0, 3));
    cels.push_back(placed);
  }
  ASSERT_TRUE(PlaceCels(cels));
  ComposeRect(0, 0, 640, 480);
  ExpectRect(cels, 0, 0, 640, 480);
  for (int k = 0; k < 30; ++k) {
    const int x = pick(60, 400), y = pick(50, 300), w = 4 * pick(1, 50), h = pick(1, 80);
    SCOPED_TRACE(testing::Message() << "rectangle " << x << "," << y << " " << w << "x" << h);
    FillVram(kUntouched);
    ComposeRect(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w), static_cast<int16_t>(h));
    ExpectRect(cels, x, y, w, h);
    EXPECT_EQ(At(x - 1, y), kUntouched);
    EXPECT_EQ(At(x + w, y), kUntouched);
  }
}

TEST(ComposeCels, CelsAtNegativePositionsAreNotDrawn) {
  ASSERT_TRUE(StartMachine());
  ASSERT_TRUE(PlaceCels({
      {.cel = Cel::Filled(8, 20, 20, 61), .x = -2, .y = 100, .storeAt = 0},
      {.cel = Cel::Filled(8, 20, 20, 62), .x = 100, .y = -3, .storeAt = 400},
      {.cel = Cel::Filled(8, 20, 20, 63), .x = 200, .y = 100, .storeAt = 800},
  }));
  ComposeRect(0, 0, 320, 200);
  EXPECT_EQ(At(0, 100), 0);
  EXPECT_EQ(At(17, 119), 0);
  EXPECT_EQ(At(100, 0), BorderColorIndex);
  EXPECT_EQ(At(119, 16), BorderColorIndex);
  EXPECT_EQ(At(200, 100), 63);
}

TEST(ComposeCels, UncoveredRowsAboveThePlayfieldShowTheBorderColour) {
  ASSERT_TRUE(StartMachine());
  const std::vector<PlacedCel> cels = {{.cel = Cel::Filled(8, 10, 20, 9), .x = 300, .y = 70}};
  ASSERT_TRUE(PlaceCels(cels));
  ASSERT_EQ(ViewTop, 80);
  BorderColorIndex = 0x1F5;  // only the low byte is a colour
  ComposeRect(0, 60, 640, 40);
  ExpectRect(cels, 0, 60, 640, 40);
  EXPECT_EQ(At(0, 60), 0xF5);     // beside the playfield too
  EXPECT_EQ(At(639, 79), 0xF5);
  EXPECT_EQ(At(305, 75), 9);      // a cel above the playfield keeps its colour
  EXPECT_EQ(At(0, 80), 0);        // at ViewTop and below: colour 0, beside the playfield too
  EXPECT_EQ(At(320, 99), 0);
  EXPECT_EQ(At(320, 100), kUntouched);
}

TEST(ComposeCels, TheMenuBarIsReadFromConventionalMemoryInFrontOfEverything) {
  ASSERT_TRUE(StartMachine());
  const std::vector<PlacedCel> cels = {{.cel = Cel::Filled(8, 300, 60, 44), .x = 100, .y = 10}};
  ASSERT_TRUE(PlaceCels(cels));
  // A 4-bit bar 210 x 40 whose left half is value 15 and right half transparent.
  const Cel bar = MakeCel(4, 210, 40, [](int x, int) { return x < 105 ? 15 : 0; });
  const kisswriter::Bytes packed = kisswriter::PackPixels(bar);
  const FarPtr image = FarMalloc(static_cast<uint32_t>(packed.size()));
  ASSERT_FALSE(image.IsNull());
  FarWrite(image, packed.data(), packed.size());
  CelRecord& menu = CelTable[0];
  menu = CelRecord{};
  menu.pixelOffset = image.off;
  menu.pixelPage = image.seg;
  menu.width = 210;
  menu.height = 40;
  menu.setMask = kAllSetViews;
  menu.depth = 4;
  std::fill(std::begin(ObjectTable[0].x), std::end(ObjectTable[0].x), int16_t{215});
  ComposeRect(215, 0, 210, 40);
  EXPECT_EQ(At(215, 0), 15);
  EXPECT_EQ(At(215, 10), 15);  // over the cel
  EXPECT_EQ(At(319, 39), 15);
  EXPECT_EQ(At(320, 10), 44);  // the cel shows through the transparent half
  EXPECT_EQ(At(399, 39), 44);
  EXPECT_EQ(At(320, 5), BorderColorIndex);
  EXPECT_EQ(At(424, 39), BorderColorIndex);
}

}  // namespace
