// Cels whose pixel runs cross a 64 KB boundary of the pixel store, where the compositor has to map
// the EMS window further on.
#include <gtest/gtest.h>

#include <algorithm>

#include "render/compose_fixture.h"
#include "render/compositor.h"

namespace {

using namespace compose_fixture;

TEST(ComposeStore, RunsAcross64KBoundariesAreDrawnWithoutASeam) {
  struct Case {
    const char* what;
    uint8_t depth;
    uint16_t width, height;
    uint32_t storeAt;
    int16_t x, y;                // the cel's canvas position
    int16_t rx, ry, rw, rh;      // the rectangle composed
    int windowsOn;               // 64 KB steps from the run's page to the window of its last row
  };
  // Boundaries lie at 65536 bytes after the page of the run's first byte: the 8-bit 400 x 200 run
  // from page 2 offset 10000 crosses in row 138; the 4-bit 401 x 400 run (201 bytes a row) from
  // page 1 offset 16383 crosses in the middle of a byte pair of row 244; the 600 x 300 run
  // crosses twice, in rows 109 and 218.
  const Case cases[] = {
      {"8-bit, whole cel", 8, 400, 200, 2 * 16384 + 10000, 100, 100, 100, 100, 400, 200, 1},
      {"8-bit, rectangle below the boundary", 8, 400, 200, 2 * 16384 + 10000, 100, 100, 100, 250, 400, 50, 1},
      {"8-bit, rectangle across the boundary, cut left", 8, 400, 200, 2 * 16384 + 10000, 100, 100, 401, 230, 60, 20, 1},
      {"4-bit, whole cel", 4, 401, 400, 16384 + 16383, 50, 50, 48, 50, 404, 400, 1},
      {"4-bit, cut at odd columns", 4, 401, 400, 16384 + 16383, 50, 50, 315, 290, 16, 8, 1},
      {"4-bit, rectangle below the boundary", 4, 401, 400, 16384 + 16383, 50, 50, 60, 300, 200, 100, 1},
      {"two boundaries", 8, 600, 300, 5, 20, 100, 20, 100, 600, 300, 2},
      {"rectangle below both boundaries", 8, 600, 300, 5, 20, 100, 20, 330, 600, 70, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(StartMachine());
    const std::vector<PlacedCel> cels = {
        {.cel = MakeCel(c.depth, c.width, c.height,
                        [&](int x, int y) { return c.depth == 4 ? 1 + (x * 3 + y * 7) % 15 : 1 + (x + y * 5) % 250; }),
         .x = c.x, .y = c.y, .storeAt = c.storeAt}};
    ASSERT_TRUE(PlaceCels(cels));
    ComposeRect(c.rx, c.ry, c.rw, c.rh);
    int wrong = 0;
    for (int py = c.ry; py < c.ry + c.rh; ++py) {
      for (int px = c.rx; px < c.rx + c.rw; ++px) {
        if (At(px, py) != ExpectedAt(cels, px, py) && ++wrong <= 5)
          ADD_FAILURE() << "at " << px << "," << py << ": " << int(At(px, py)) << " not "
                        << int(ExpectedAt(cels, px, py));
      }
    }
    EXPECT_EQ(wrong, 0);

    // The window was mapped further on, not read past its end: it now shows the pages that hold
    // the last row drawn.
    const kisswriter::Bytes packed = kisswriter::PackPixels(cels[0].cel);
    const uint32_t windowStart = (c.storeAt / kEmsPageBytes + 4u * c.windowsOn) * kEmsPageBytes;
    ASSERT_NE(EmsWindow(), nullptr);
    EXPECT_TRUE(std::equal(EmsWindow(), EmsWindow() + 256, packed.begin() + (windowStart - c.storeAt)));
  }
}

}  // namespace
