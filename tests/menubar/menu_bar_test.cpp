// The menu bar's picture: the set buttons blanked for views no cel uses, the hit test over the
// buttons and icons, the right button's colour cycle with its shadow, and "/" hiding and showing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menu_bar_fixture.h"
#include "viewer/pick.h"
#include "viewer/viewer_loop.h"

namespace {

constexpr uint8_t kBlockColour = 9;

// One 8 x 8 block for each view of the list, the view as its only one, so that exactly these
// views are used.
kw::KissSet SetUsing(const std::vector<int>& views) {
  std::vector<Block> blocks;
  for (int v : views) blocks.push_back({10 * v, 0, 8, 8, kBlockColour, static_cast<uint16_t>(1u << v)});
  return BlockSet(448, 320, blocks);
}

struct BlankCase {
  const char* name;
  std::vector<int> used;
  int current;  // the lowest used view
};

const BlankCase kBlankCases[] = {
    {"ViewsZeroOneAndFour", {0, 1, 4}, 0},
    {"OnlyViewThree", {3}, 3},
    {"EveryView", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
};

class Blanking : public MenuBarTest, public ::testing::WithParamInterface<BlankCase> {};

TEST_P(Blanking, ShowsTheDigitsOfUsedViewsOnlyAndAllPaletteDigits) {
  const BlankCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Show(SetUsing(c.used)));

  EXPECT_EQ(CurrentSet, c.current);
  EXPECT_EQ(InvertedButtons(0), std::vector<int>{c.current});
  EXPECT_EQ(InvertedButtons(1), std::vector<int>{0});
  for (int d = 0; d < 10; ++d) {
    const bool used = std::find(c.used.begin(), c.used.end(), d) != c.used.end();
    EXPECT_EQ(Drawn(0, d) > 0, used) << "set button " << d;
    EXPECT_GT(Drawn(1, d), 0) << "palette button " << d;
    // On the screen a blanked button is the border around the bar; a used one has its digit.
    int strokes = 0, border = 0;
    for (int y = 0; y < kMenuRowHeight; ++y) {
      for (int x = MenuButtonX[d]; x < MenuButtonX[d] + kMenuButtonWidth; ++x) {
        const uint8_t shown = MonitorIndexAt(ScreenX(x), ScreenY(y));
        strokes += shown == kMenuInk;
        border += shown == kBorder;
      }
    }
    if (used) {
      EXPECT_GT(strokes, 0) << "set button " << d;
    } else {
      EXPECT_EQ(border, kMenuRowHeight * kMenuButtonWidth) << "set button " << d;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(MenuBar, Blanking, ::testing::ValuesIn(kBlankCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuBarTest, ABuildForAnotherConfigurationBringsBackTheDigitsTheLastOneBlanked) {
  ASSERT_NO_FATAL_FAILURE(Show(SetUsing({0, 1, 4})));
  ASSERT_EQ(Drawn(0, 2), 0);
  // The next configuration uses every view; the bar is not drawn again, only edited.
  UsedSetMask = kAllSetViews;
  SetPaletteGroups[0] = 6;

  ASSERT_EQ(MenuBarBuild(), 0);

  for (int d = 0; d < 10; ++d) {
    EXPECT_GT(Drawn(0, d), 0) << d;
    // Both rows carry the same digits, but where one of them is inverted.
    if (d == 0 || d == 6) continue;
    for (int y = 0; y < kMenuRowHeight; ++y) {
      for (int x = MenuButtonX[d]; x < MenuButtonX[d] + kMenuButtonWidth; ++x) {
        ASSERT_EQ(MenuBarPixel(x, y), MenuBarPixel(x, y + kMenuRowTop[1])) << d << " at " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(InvertedButtons(0), std::vector<int>{0});
  EXPECT_EQ(InvertedButtons(1), std::vector<int>{6});
}

struct HitCase {
  const char* name;
  int dx, dy;  // from the bar's top-left
  uint8_t item, digit;
};

// Rows are 0 <= dy < 18 and 22 <= dy < 40, buttons and icons open intervals.
const HitCase kHitCases[] = {
    {"UpperButtonZero", 27, 1, kMenuSetButton, 0},
    // The pointer pushed against the top of the screen.
    {"UpperButtonOnTheTopRow", 30, 0, kMenuSetButton, 0},
    {"DisketteOnTheTopRow", 200, 0, kMenuSave, 0},
    {"AboveTheBar", 30, -1, kMenuNoItem, 0},
    {"UpperButtonZeroRightEdge", 35, 17, kMenuSetButton, 0},
    {"UpperButtonNine", 147, 9, kMenuSetButton, 9},
    {"LowerButtonFour", 81, 30, kMenuGroupButton, 4},
    {"LowerButtonSevenBottomRow", 121, 39, kMenuGroupButton, 7},
    {"ButtonsLeftEdgeIsOutside", 26, 9, kMenuNoItem, 0},
    {"BetweenButtons", 37, 9, kMenuNoItem, 0},
    {"UpperRowEndsAtSeventeen", 30, 18, kMenuNoItem, 0},
    {"GapBetweenTheRows", 30, 20, kMenuNoItem, 0},
    {"GapEndsAtTwentyOne", 30, 21, kMenuNoItem, 0},
    {"LowerRowTopIsInside", 30, 22, kMenuGroupButton, 0},
    {"UTurnOnTheLowerRowsTop", 160, 22, kMenuRestore, 0},
    {"Label", 10, 9, kMenuNoItem, 0},
    {"MonitorIcon", 160, 9, kMenuDisplayModes, 0},
    {"PageIcon", 182, 9, kMenuDocuments, 0},
    {"DisketteIcon", 200, 9, kMenuSave, 0},
    {"DisketteAreaRightEdgeIsOutside", 208, 9, kMenuNoItem, 0},
    {"UTurnIcon", 157, 30, kMenuRestore, 0},
    {"OneIcon", 187, 30, kMenuOtherCnf, 0},
    {"NoThirdIconBelow", 200, 30, kMenuNoItem, 0},
    {"BelowTheBar", 30, 40, kMenuNoItem, 0},
};

class HitTest : public MenuBarTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, NamesTheItemAtThePoint) {
  const HitCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Show(SetUsing({0})));
  const MenuHit hit = MenuBarHitTest(static_cast<int16_t>(ScreenX(c.dx)), static_cast<int16_t>(ScreenY(c.dy)));
  EXPECT_EQ(hit.item, c.item);
  if (c.item == kMenuSetButton || c.item == kMenuGroupButton) {
    EXPECT_EQ(hit.digit, c.digit);
  }
}

INSTANTIATE_TEST_SUITE_P(MenuBar, HitTest, ::testing::ValuesIn(kHitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuBarTest, AClickOnTheHiddenBarPicksTheCelBehindIt) {
  // A playfield as large as the screen starts at the top, under the bar; the block lies under
  // the bar's icons.
  ASSERT_NO_FATAL_FAILURE(Show(BlockSet(640, 480, {{340, 0, 80, 40, kBlockColour}})));
  ASSERT_EQ(ViewTop, 0);
  const std::vector<std::pair<int, int>> icons = {{160, 9}, {182, 9}, {200, 9}, {160, 30}, {182, 30}};
  for (auto [dx, dy] : icons) ASSERT_NE(MenuBarHitTest(ScreenX(dx), ScreenY(dy)).item, kMenuNoItem);

  MenuBarToggle();

  for (auto [dx, dy] : icons) {
    const auto px = static_cast<int16_t>(ScreenX(dx)), py = static_cast<int16_t>(ScreenY(dy));
    EXPECT_EQ(MenuBarHitTest(px, py).item, kMenuNoItem) << dx << "," << dy;
    EXPECT_EQ(PickCel(px, py).object, 1) << dx << "," << dy;
  }
}

// The right button in NORMAL mode: 15, hidden, 3, 4, ... 15, hidden.
TEST_F(MenuBarTest, TheRightButtonColourCycleHidesTheBarAfterFifteen) {
  ASSERT_NO_FATAL_FAILURE(Show(SetUsing({0})));
  const std::vector<uint8_t> initial = ImageBytes();
  std::vector<std::pair<uint16_t, bool>> seen;  // foreground, shown
  for (int i = 0; i < 15; ++i) {
    MenuBarSetColour(static_cast<uint16_t>(MenuBarForeground + 1));
    seen.push_back({MenuBarForeground, CelTable[0].setMask != 0});
  }
  std::vector<std::pair<uint16_t, bool>> expected = {{2, false}};
  for (uint16_t c = 3; c <= 15; ++c) expected.push_back({c, true});
  expected.push_back({2, false});
  EXPECT_EQ(seen, expected);
  // Through all that no stroke or shadow was lost: back in 15 the picture is the one it started with.
  MenuBarSetColour(15);
  EXPECT_EQ(ImageBytes(), initial);
}

TEST_F(MenuBarTest, TheRightButtonRecoloursTheBarOnTheScreen) {
  const auto normal = static_cast<uint16_t>(kViewerFlagsAtStart & ~kFlagRightComment);
  ASSERT_NO_FATAL_FAILURE(Start(SetUsing({0}), kMode640x480, normal));
  std::vector<std::vector<uint8_t>> shots;
  WhenShown();
  script.After(20, [&] { shots.push_back(BarOnScreen()); });
  ClickAt(10, 500, 300, true);
  script.After(20, [&] { shots.push_back(BarOnScreen()); });
  ClickAt(10, 500, 300, true);
  script.After(20, [&] { shots.push_back(BarOnScreen()); });
  script.Key(10, kKeyEsc);
  script.Play();

  ASSERT_NO_THROW(RunViewer());

  ASSERT_TRUE(script.Done());
  ASSERT_EQ(shots.size(), 3u);
  const auto count = [](const std::vector<uint8_t>& shot, uint8_t value) {
    return std::count(shot.begin(), shot.end(), value);
  };
  EXPECT_GT(count(shots[0], 15), 200);
  EXPECT_EQ(count(shots[1], kBorder), kMenuBarWidth * kMenuBarHeight) << "hidden";
  EXPECT_EQ(count(shots[2], 15), 0);
  EXPECT_EQ(count(shots[2], 3), count(shots[0], 15)) << "the strokes of colour 15 now in colour 3";
}

struct ShadowCase {
  const char* name;
  std::vector<std::pair<int, kw::Rgb>> colours;  // the others light grey, 32 in all
  uint16_t shadow;                                // for colour 15
};

const kw::Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kDarkGrey{40, 40, 40};

const ShadowCase kShadowCases[] = {
    // Colour 20 is blacker, but only the first 16 count.
    {"NearestToBlackAmongTheFirstSixteen", {{9, kDarkGrey}, {15, kWhite}, {20, kBlack}}, 9},
    {"ColourZeroGivesOne", {{0, kBlack}, {9, kDarkGrey}, {15, kWhite}}, 1},
    {"TheColourItselfGivesOne", {{15, {128, 128, 128}}}, 1},
};

class Shadow : public MenuBarTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(Shadow, IsTheColourNearestToTheComplement) {
  const ShadowCase& c = GetParam();
  kw::KissSet set = SetUsing({0});
  const kw::Palette palette = kw::Palette::Make(24, 32, 10, [&](int, int i) {
    for (const auto& [index, rgb] : c.colours) {
      if (index == i) return rgb;
    }
    return kw::Rgb{200, 210, 220};
  });
  for (auto& [name, bytes] : set.files) {
    if (name == "P.KCF") bytes = kw::EncodePalette(palette);
  }
  ASSERT_NO_FATAL_FAILURE(Show(set));

  EXPECT_EQ(MenuBarShadow, c.shadow);
  // The picture's shadows took it, and the strokes stayed in 15.
  const std::vector<uint8_t> bytes = ImageBytes();
  int shadows = 0, others = 0;
  for (int y = 0; y < kMenuBarHeight; ++y) {
    for (int x = 0; x < kMenuBarWidth; ++x) {
      const uint8_t p = MenuBarPixel(x, y);
      shadows += p == c.shadow;
      others += p != 0 && p != 15 && p != c.shadow;
    }
  }
  EXPECT_GT(shadows, 100);
  EXPECT_EQ(others, 0);
}

INSTANTIATE_TEST_SUITE_P(MenuBar, Shadow, ::testing::ValuesIn(kShadowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The bar is wider than such a playfield and starts in the border left of it; the rounding of its
// width must not cut its first columns.
TEST_F(MenuBarTest, ShowsWholeOverAPlayfieldNarrowerThanTheBar) {
  ASSERT_NO_FATAL_FAILURE(Show(BlockSet(200, 320, {{.x = 0, .y = 0, .width = 200, .height = 320, .colour = 9}})));
  ASSERT_EQ(ViewLeft, 220);
  ASSERT_EQ(ScreenX(0), 215);
  int wrong = 0;
  for (int y = 0; y < kMenuBarHeight; ++y) {
    for (int x = 0; x < kMenuBarWidth; ++x) {
      const uint8_t pixel = MenuBarPixel(x, y);
      const uint8_t want = pixel ? pixel : kBorder;
      if (MonitorIndexAt(ScreenX(x), ScreenY(y)) != want && ++wrong <= 5) ADD_FAILURE() << "bar point " << x << "," << y;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(MenuBarTest, SlashTwiceShowsTheBarAsItWas) {
  ASSERT_NO_FATAL_FAILURE(Start(SetUsing({0, 2}), kMode640x480));
  std::vector<uint8_t> image;
  std::vector<std::vector<uint8_t>> shots;
  WhenShown();
  script.Key(20, '2').After(20, [&] {
    image = ImageBytes();
    shots.push_back(BarOnScreen());
  });
  script.Key(20, '/').After(20, [&] { shots.push_back(BarOnScreen()); });
  script.Key(20, '/').After(20, [&] { shots.push_back(BarOnScreen()); });
  script.Key(10, kKeyEsc);
  script.Play();

  ASSERT_NO_THROW(RunViewer());

  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(std::count(shots[1].begin(), shots[1].end(), kBorder), kMenuBarWidth * kMenuBarHeight);
  EXPECT_EQ(shots[2], shots[0]);
  EXPECT_EQ(MenuBarForeground, 15);
  EXPECT_EQ(MenuBarSavedForeground, 0);
  EXPECT_EQ(ImageBytes(), image);
}

TEST_F(MenuBarTest, ARightClickWhileSlashHidesTheBarShowsItAndTheNextSlashRestoresTheOldColour) {
  ASSERT_NO_FATAL_FAILURE(Show(SetUsing({0})));
  MenuBarSetColour(7);
  MenuBarToggle();
  ASSERT_EQ(CelTable[0].setMask, 0);

  MenuBarSetColour(static_cast<uint16_t>(MenuBarForeground + 1));
  EXPECT_EQ(MenuBarForeground, 3);
  EXPECT_NE(CelTable[0].setMask, 0);

  MenuBarToggle();
  EXPECT_EQ(MenuBarForeground, 7) << "shown in the remembered colour instead of hidden";
  EXPECT_NE(CelTable[0].setMask, 0);
  EXPECT_EQ(MenuBarSavedForeground, 0);
}

}  // namespace
