// Picking: the front-most opaque cel under a canvas point, read from the pixel store or, for the
// menu bar, from conventional memory.
#include "viewer/pick.h"

#include <gtest/gtest.h>

#include "drag/drag_fixture.h"

namespace {

using namespace drag_fixture;

constexpr uint8_t kOpaque = 40;

// Cel 1: 8-bit 20 x 20 at (200, 200) with a transparent hole at columns and rows 5..9.
// Cel 2: 4-bit 40 x 40 at (190, 190), behind cel 1.
// Cel 3: 8-bit 6 x 6 at the negative canvas position (-3, 150).
// Cel 4: 8-bit 300 x 240 at (300, 200), stored at page 8, so that its rows from 219 on lie more
//        than 64 KB into its run; only rows 230 and below are opaque.
// Cel 5: 8-bit 10 x 10 at (100, 300), shown in set view 1 only.
// Cel 0: the menu bar, 4-bit 10 x 4 at (400, 10) in conventional memory, opaque from column 5.
std::vector<PlacedCel> Scene() {
  return {
      {MakeCel(8, 20, 20, [](int x, int y) { return x >= 5 && x <= 9 && y >= 5 && y <= 9 ? 0 : kOpaque; }), 200, 200,
       0},
      {kisswriter::Cel::Filled(4, 40, 40, 3), 190, 190, 4000},
      {kisswriter::Cel::Filled(8, 6, 6, 9), -3, 150, 6000},
      {MakeCel(8, 300, 240, [](int, int y) { return y >= 230 ? kOpaque : 0; }), 300, 200, 8u * kEmsPageBytes},
      {kisswriter::Cel::Filled(8, 10, 10, 9), 100, 300, 210000, 1u << 1},
  };
}

struct PickCase {
  const char* what;
  uint8_t set;
  int16_t px, py;
  CelPick expected;
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.what; }

class PickTable : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickTable, FindsTheFrontMostOpaqueCel) {
  const PickCase& c = GetParam();
  ASSERT_TRUE(Start(Scene()));
  ASSERT_TRUE(PlaceMenuBar(10, 4, 400, 10, [](int x, int) { return x >= 5 ? 6 : 0; }));
  CurrentSet = c.set;
  const CelPick got = PickCel(c.px, c.py);
  EXPECT_EQ(got.object, c.expected.object) << c.what;
  EXPECT_EQ(got.cel, c.expected.cel) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Points, PickTable,
    ::testing::Values(PickCase{"an opaque pixel of the front cel", 0, 205, 204, {1, 1}},
                      PickCase{"a transparent pixel of the front cel picks the cel behind", 0, 207, 207, {2, 2}},
                      PickCase{"the cel behind where the front one does not reach", 0, 192, 228, {2, 2}},
                      PickCase{"no opaque cel", 0, 185, 185, {-1, -1}},
                      PickCase{"the last column and row of a cel are inside it", 0, 229, 229, {2, 2}},
                      PickCase{"one past a cel's right edge is outside it", 0, 230, 210, {-1, -1}},
                      PickCase{"a cel at a negative position, never drawn, is picked", 0, -1, 152, {3, 3}},
                      PickCase{"a pixel more than 64 KB into the run", 0, 350, 435, {4, 4}},
                      PickCase{"a transparent pixel in the first 64 KB of that run", 0, 350, 300, {-1, -1}},
                      PickCase{"the menu bar, read from conventional memory", 0, 407, 11, {0, 0}},
                      PickCase{"a transparent pixel of the menu bar", 0, 402, 11, {-1, -1}},
                      PickCase{"a cel not in the current set view", 0, 105, 305, {-1, -1}},
                      PickCase{"the same cel in its own set view", 1, 105, 305, {5, 5}}));

// A 4-bit row of width 5 is 3 bytes: columns 0..4 are the high and low nibbles of bytes 0, 1 and
// the high nibble of byte 2; the low nibble of byte 2 pads the row and is no pixel at all.
struct NibbleCase {
  uint16_t byte;
  bool high;
  int column, row;  // the only opaque pixel that results, or -1
};

void PrintTo(const NibbleCase& c, std::ostream* os) { *os << "byte " << c.byte << (c.high ? " high" : " low"); }

class NibbleTable : public ::testing::TestWithParam<NibbleCase> {};

TEST_P(NibbleTable, ReadsTheNibbleOfItsColumn) {
  const NibbleCase& c = GetParam();
  constexpr int16_t kX = 300, kY = 300;
  constexpr uint32_t kStoreAt = 1000;
  ASSERT_TRUE(Start({{kisswriter::Cel::Filled(4, 5, 3, 0), kX, kY, kStoreAt}}));
  std::vector<uint8_t> run(9, 0);
  run[c.byte] = c.high ? 0xA0 : 0x0B;
  ASSERT_TRUE(compose_fixture::StoreBytes(kStoreAt, run));

  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 5; ++column) {
      const bool opaque = column == c.column && row == c.row;
      const CelPick got = PickCel(static_cast<int16_t>(kX + column), static_cast<int16_t>(kY + row));
      EXPECT_EQ(got.cel, opaque ? 1 : -1)
          << "byte " << c.byte << (c.high ? " high" : " low") << ", pixel (" << column << ", " << row << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Width5, NibbleTable,
                         ::testing::Values(NibbleCase{0, true, 0, 0}, NibbleCase{1, false, 3, 0},
                                           NibbleCase{2, true, 4, 0}, NibbleCase{5, true, 4, 1},
                                           NibbleCase{4, false, 3, 1}, NibbleCase{6, true, 0, 2},
                                           NibbleCase{5, false, -1, -1}));

}  // namespace
