// Text that wraps inside a window: where rows break, double-byte characters kept whole, control
// characters made spaces, and the text left over when the window is full.
#include <gtest/gtest.h>

#include "drag/drag_fixture.h"
#include "render/ui_colours.h"
#include "popup/window.h"

namespace {

using namespace drag_fixture;

constexpr uint8_t kText = 200, kBack = 100;

struct WrapCase {
  const char* what;
  std::string text;
  int16_t x, y, left, right, bottom;
  int result;
  int16_t endX, endY;
  std::vector<std::string> rows;  // what each row shows: the first from (x, y), the others from left + 2
  std::string textAfter;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.what; }

class WrapTable : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTable, DrawsRowsAsDrawTextWouldDrawThem) {
  const WrapCase& c = GetParam();
  ASSERT_TRUE(Start({}));
  TextColour = kText;
  BackColour = kBack;

  // The rows as DrawText draws them on their own, for comparison.
  PaintVram(compose_fixture::kUntouched);
  for (size_t r = 0; r < c.rows.size(); ++r) {
    const auto x = static_cast<int16_t>(r == 0 ? c.x : c.left + 2);
    DrawText(x, static_cast<int16_t>(c.y + 16 * r), c.rows[r].c_str(), kText, kBack);
  }
  const std::vector<uint8_t> expected = Screen();

  PaintVram(compose_fixture::kUntouched);
  std::vector<char> s(c.text.begin(), c.text.end());
  s.push_back('\0');
  int16_t x = c.x, y = c.y;
  const int result = DrawWrappedText(s.data(), x, y, c.left, c.y, c.right, c.bottom);

  EXPECT_EQ(result, c.result) << c.what;
  EXPECT_EQ(x, c.endX) << c.what;
  EXPECT_EQ(y, c.endY) << c.what;
  EXPECT_EQ(std::string(s.data()), c.textAfter) << c.what;
  EXPECT_EQ(FirstDifference(expected, Screen()), "") << c.what;
}

const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRST";
// Shift-JIS: hiragana A (0x82 0xA0), a double-byte character two columns wide.
const std::string kKana = "\x82\xa0";

INSTANTIATE_TEST_SUITE_P(
    Texts, WrapTable,
    ::testing::Values(
        WrapCase{"wraps at the right edge", kAlphabet, 12, 20, 10, 100, 200,
                 0, 84, 36, {"ABCDEFGHIJK", "LMNOPQRST"}, kAlphabet},
        WrapCase{"stops where no whole row fits above the bottom", kAlphabet, 12, 20, 10, 100, 52,
                 1, 12, 36, {"ABCDEFGHIJK"}, kAlphabet},
        WrapCase{"a double-byte character does not begin in the last column", "ABCD" + kKana + "E", 12, 20, 10, 52, 200,
                 0, 36, 36, {"ABCD", kKana + "E"}, "ABCD" + kKana + "E"},
        WrapCase{"a double-byte character ending in the last column stays", "ABC" + kKana + "E", 12, 20, 10, 52, 200,
                 0, 20, 36, {"ABC" + kKana, "E"}, "ABC" + kKana + "E"},
        WrapCase{"control characters become spaces", "A\tB\nC\x1b", 12, 20, 10, 300, 200,
                 0, 60, 20, {"A B C "}, "A B C "},
        WrapCase{"a lead byte at the very end is taken alone", "AB\x82", 12, 20, 10, 300, 200,
                 0, 36, 20, {"AB\x82"}, "AB\x82"},
        WrapCase{"nothing to draw", "", 12, 20, 10, 300, 200,
                 0, 12, 20, {}, ""},
        WrapCase{"no room left on the row: the next row", "AB", 95, 20, 10, 100, 200,
                 0, 28, 36, {"", "AB"}, "AB"}));

}  // namespace
