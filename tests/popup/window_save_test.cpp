// Saving the screen under a window in bands, into work buffers and expanded memory, and putting
// it back exactly; windows that cannot be saved whole, and rectangles that are no windows.
#include <gtest/gtest.h>

#include "drag/drag_fixture.h"
#include "render/ui_colours.h"
#include "popup/window.h"
#include "ems/work_buffers.h"

namespace {

using namespace drag_fixture;

constexpr uint8_t kText = 200, kBack = 100;

// Keeps `n` of the work buffers the board detection took.
bool KeepBuffers(uint16_t n) {
  if (WorkBufferCount < n) return false;
  WorkBuffersRelease(static_cast<uint16_t>(WorkBufferCount - n));
  return WorkBufferCount == n;
}

struct Band {
  char where;  // 'B' work buffer, 'E' expanded-memory chunk
  uint16_t index;
  int16_t rows;
};

struct BandCase {
  const char* what;
  uint16_t buffers;
  int16_t x1, y1, w, h;
  std::vector<Band> bands;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.what; }

class BandTable : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandTable, SavesInBandsAndPutsTheScreenBack) {
  const BandCase& c = GetParam();
  ASSERT_TRUE(Start({}));
  ASSERT_TRUE(KeepBuffers(c.buffers));
  TextColour = kText;
  BackColour = kBack;
  WindowSave.emsFreeForSaving = 3;
  PaintPattern();
  const std::vector<uint8_t> before = Screen();
  const int32_t emsFree = EmsFreePages();
  const auto x2 = static_cast<int16_t>(c.x1 + c.w - 1), y2 = static_cast<int16_t>(c.y1 + c.h - 1);

  OpenWindow(c.x1, c.y1, x2, y2);

  int chunks = 0, buffers = 0;
  for (const Band& b : c.bands) (b.where == 'E' ? chunks : buffers)++;
  EXPECT_EQ(WindowSave.buffersUsed, buffers);
  EXPECT_EQ(WindowSave.chunksUsed, chunks);
  EXPECT_EQ(EmsFreePages(), emsFree - 4 * chunks);
  EXPECT_EQ(WindowSave.emsHandle == kNoPopupHandle, chunks == 0);
  // Each band holds its rows of the screen as it was, row after row.
  int16_t y = c.y1;
  for (const Band& b : c.bands) {
    const uint8_t* saved = nullptr;
    if (b.where == 'B') {
      saved = WorkBuffer(b.index);
    } else {
      ASSERT_EQ(EmsMapWindow(WindowSave.emsHandle, static_cast<uint16_t>(4 * b.index),
                             static_cast<uint16_t>(4 * b.index + 4)),
                0);
      saved = EmsWindow();
    }
    for (int row = 0; row < b.rows; ++row) {
      for (int col = 0; col < c.w; ++col) {
        ASSERT_EQ(saved[row * c.w + col], PatternAt(c.x1 + col, y + row))
            << b.where << b.index << ", row " << row << ", column " << col;
      }
    }
    y = static_cast<int16_t>(y + b.rows);
  }
  ASSERT_EQ(y, y2 + 1) << "the bands cover the window";
  EXPECT_EQ(Pixel(c.x1, c.y1), kText);
  EXPECT_EQ(Pixel(x2, y2), kText);
  EXPECT_EQ(Pixel(c.x1 + 1, c.y1 + 1), kBack);

  CloseWindow(c.x1, c.y1, x2, y2);

  EXPECT_EQ(FirstDifference(before, Screen()), "");
  EXPECT_EQ(WindowSave.emsHandle, kNoPopupHandle);
  EXPECT_EQ(EmsFreePages(), emsFree) << "the popup's expanded memory is given back";
  EXPECT_EQ(WindowSave.emsFreeForSaving, chunks ? 0 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, BandTable,
    ::testing::Values(
        BandCase{"400 x 300, three buffers", 3, 40, 20, 400, 300, {{'B', 0, 162}, {'B', 1, 138}}},
        BandCase{"400 x 300, one buffer", 1, 40, 20, 400, 300, {{'E', 0, 162}, {'B', 0, 138}}},
        BandCase{"400 x 100 fits one band", 2, 40, 20, 400, 100, {{'B', 0, 100}}},
        BandCase{"640 x 480, one buffer", 1, 0, 0, 640, 480,
                 {{'E', 0, 101}, {'E', 1, 101}, {'E', 2, 101}, {'E', 3, 101}, {'B', 0, 76}}},
        BandCase{"640 x 480, two buffers", 2, 0, 0, 640, 480,
                 {{'B', 0, 101}, {'E', 0, 101}, {'E', 1, 101}, {'E', 2, 101}, {'B', 1, 76}}},
        BandCase{"640 x 480, five buffers", 5, 0, 0, 640, 480,
                 {{'B', 0, 101}, {'B', 1, 101}, {'B', 2, 101}, {'B', 3, 101}, {'B', 4, 76}}},
        // 402 x 161 bytes fit one band although rows rounded up to 404 bytes would not.
        BandCase{"402 wide: the rest fits the last band", 3, 40, 20, 402, 322, {{'B', 0, 161}, {'B', 1, 161}}}));

// Where expanded memory runs out, the bands that found no room are drawn again from the set when
// the window closes, so the screen is the set's again all the same.
constexpr uint16_t kStorePages = 5;  // what the two cels below take of the pixel store

struct ShortCase {
  const char* what;
  uint16_t emsFreePages;  // kStorePages of these go to the pixel store
  int16_t x1, y1, x2, y2;
  uint8_t chunks;
  int16_t unsavedFirst, unsavedLast;
};

void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.what; }

class ShortTable : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortTable, DrawsUnsavedBandsAgainFromTheSet) {
  const ShortCase& c = GetParam();
  Profile profile;
  profile.emsFreePages = c.emsFreePages;
  ASSERT_TRUE(Start({{MakeCel(8, 100, 60, [](int x, int y) { return (x / 10 + y / 10) % 2 ? 30 : 0; }), 120, 90, 0},
                     {MakeCel(4, 448, 320, [](int x, int y) { return (x + y) % 15 + 1; }), 96, 80, 8192}},
                    kViewerFlagsAtStart, profile));
  ASSERT_EQ(EmsFreePages(), c.emsFreePages - kStorePages);
  ASSERT_TRUE(PlaceMenuBar(210, 40, 215, 0, [](int x, int y) { return (x + y) % 3 ? 9 : 0; }));
  ASSERT_TRUE(KeepBuffers(1));
  TextColour = kText;
  BackColour = kBack;
  ShowSet();
  const std::vector<uint8_t> before = Screen();
  const int32_t emsFree = EmsFreePages();

  OpenWindow(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(WindowSave.chunksUsed, c.chunks);
  EXPECT_EQ(WindowSave.unsavedFirst, c.unsavedFirst);
  EXPECT_EQ(WindowSave.unsavedLast, c.unsavedLast);
  // The window is drawn over the unsaved rows as over the others.
  EXPECT_EQ(Pixel(c.x1, c.unsavedFirst), kText);
  EXPECT_EQ(Pixel(c.x1 + 1, c.unsavedLast), kBack);

  CloseWindow(c.x1, c.y1, c.x2, c.y2);

  EXPECT_EQ(FirstDifference(before, Screen()), "");
  EXPECT_EQ(WindowSave.emsHandle, kNoPopupHandle);
  EXPECT_EQ(EmsFreePages(), emsFree);
}

INSTANTIATE_TEST_SUITE_P(
    Memory, ShortTable,
    ::testing::Values(ShortCase{"no expanded memory left", kStorePages, 40, 20, 439, 319, 0, 20, 181},
                      ShortCase{"room for one chunk", kStorePages + 4, 0, 0, 639, 479, 1, 101, 403}));

// Rectangles without width or height, or wider than a band, save and draw nothing, and closing
// them puts nothing back.
TEST(WindowSave, NoWindowForAnEmptyOrOverwideRectangle) {
  struct Rect {
    int16_t x1, y1, x2, y2;
  };
  const Rect rects[] = {{100, 100, 99, 150}, {100, 100, 150, 99}, {100, 100, 50, 150}, {-32768, 0, 32767, 10}};
  ASSERT_TRUE(Start({}));
  TextColour = kText;
  BackColour = kBack;
  PaintPattern();
  const std::vector<uint8_t> before = Screen();
  for (const Rect& r : rects) {
    OpenWindow(r.x1, r.y1, r.x2, r.y2);
    EXPECT_EQ(WindowSave.buffersUsed, 0) << r.x1 << "," << r.y1 << " to " << r.x2 << "," << r.y2;
    CloseWindow(r.x1, r.y1, r.x2, r.y2);
    EXPECT_EQ(FirstDifference(before, Screen()), "") << r.x1 << "," << r.y1 << " to " << r.x2 << "," << r.y2;
  }
}

// What was saved goes back once, to where it was taken, whatever rectangle the closing names.
TEST(WindowSave, PutsBackWhatItSavedOnce) {
  ASSERT_TRUE(Start({}));
  TextColour = kText;
  BackColour = kBack;
  PaintPattern();
  const std::vector<uint8_t> before = Screen();

  OpenWindow(100, 100, 299, 199);
  CloseWindow(0, 0, 639, 479);
  EXPECT_EQ(FirstDifference(before, Screen()), "");

  FillRect(100, 100, 299, 199, 77);
  const std::vector<uint8_t> repainted = Screen();
  CloseWindow(100, 100, 299, 199);
  EXPECT_EQ(FirstDifference(repainted, Screen()), "") << "a second close changes nothing";
}

TEST(WindowSave, SizeCountsRowsInWholeWords) {
  EXPECT_EQ(WindowSaveSize(400, 300), 120000u);
  EXPECT_EQ(WindowSaveSize(401, 10), 4040u);
  EXPECT_EQ(WindowSaveSize(402, 161), 65044u);
  EXPECT_EQ(WindowSaveSize(0, 10), 0u);
}

}  // namespace
