// The README's picture of the menu bar (docs/menu-bar.png) is the bar the program draws today: the
// demo set's screenshot, cut and numbered by the tool, gives it pixel for pixel.
#include <gtest/gtest.h>

#include <set>

#include "host/headless/headless_link.h"
#include "host/picture/picture_capture.h"
#include "host/run/program_runner.h"
#include "menu_bar_picture/menu_bar_picture.h"
#include "support/program_harness.h"
#include "menubar/menu_bar_image.h"

namespace {

const std::string kDemo = std::string(MODAVU_SOURCE_DIR) + "/samples/demo/DEMO.CNF";
const std::string kCommitted = std::string(MODAVU_SOURCE_DIR) + "/docs/menu-bar.png";

TEST(MenuBarPicture, TheCommittedPictureIsTheBarTheProgramDraws) {
  TempDir dir;
  HeadlessLink link({}, dir.File("screen.png"));
  ProgramResult result = RunHeadless(link, {kDemo});
  ASSERT_EQ(result.status, 0) << result.err;
  RgbImage screen, committed;
  ASSERT_TRUE(ReadPng(dir.File("screen.png"), screen));
  ASSERT_TRUE(ReadPng(kCommitted, committed)) << kCommitted;
  const RgbImage drawn = MenuBarPicture(screen);
  ASSERT_EQ(committed.width, drawn.width);
  ASSERT_EQ(committed.height, drawn.height);
  int differing = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < drawn.height; ++y)
    for (int x = 0; x < drawn.width; ++x)
      if (committed.At(x, y) != drawn.At(x, y) && differing++ == 0) firstX = x, firstY = y;
  EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY
                          << ": run scripts/make-menu-bar-picture.sh and look at the picture";
}

// The bar in the picture is the screen's, enlarged: an ink pixel of the bar stays one, and so does
// a pixel of the backdrop behind it.
TEST(MenuBarPicture, TheBarIsTheScreensTopCentreEnlarged) {
  RgbImage screen;
  screen.width = 640;
  screen.height = 480;
  screen.rgb.assign(static_cast<size_t>(screen.width) * screen.height * 3, 40);
  const int barLeft = (screen.width - kMenuBarWidth) / 2;
  // One marked pixel inside the bar's rectangle, one just outside it at each side.
  auto mark = [&](int x, int y, uint8_t value) {
    for (int c = 0; c < 3; ++c) screen.rgb[(static_cast<size_t>(y) * screen.width + x) * 3 + c] = value;
  };
  mark(barLeft + 100, 20, 200);
  mark(barLeft - 1, 20, 250);
  mark(barLeft + kMenuBarWidth, 20, 250);
  mark(barLeft + 100, kMenuBarHeight, 250);
  const RgbImage picture = MenuBarPicture(screen);
  ASSERT_EQ(picture.width, kMenuBarWidth * kMenuBarPictureScale);
  const int top = (picture.height - kMenuBarHeight * kMenuBarPictureScale) / 2;
  std::set<uint8_t> seen;
  for (int y = 0; y < kMenuBarHeight * kMenuBarPictureScale; ++y)
    for (int x = 0; x < picture.width; ++x) seen.insert(picture.At(x, top + y)[0]);
  EXPECT_EQ(seen, (std::set<uint8_t>{40, 200})) << "the marks outside the bar stay out";
  for (int d = 0; d < kMenuBarPictureScale * kMenuBarPictureScale; ++d) {
    const int x = 100 * kMenuBarPictureScale + d % kMenuBarPictureScale;
    const int y = top + 20 * kMenuBarPictureScale + d / kMenuBarPictureScale;
    EXPECT_EQ(picture.At(x, y)[0], 200) << x << "," << y;
  }
}

}  // namespace
