// Cutting a file line into the document viewer's display lines: widths, tabs, double-byte
// characters, control characters, the lines one call makes, and memory running out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc98/dos/machine_calls.h"
#include "popup/display_lines.h"
#include "support/program_harness.h"

namespace {

struct SplitCase {
  const char* what;
  std::string line;
  int16_t columns;
  std::vector<std::string> lines;
  size_t rest;  // bytes of the line not yet cut
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.what; }

// "\x82\xa0" is a double-byte character (Shift-JIS あ).
const std::string kA = "\x82\xa0";

const SplitCase kSplits[] = {
    {"an empty line makes none", "", 40, {}, 0},
    {"a short line and its line feed", "abc\n", 40, {"abc "}, 0},
    {"40 characters in 40 columns, then the line feed", std::string(40, 'x') + "\n", 40,
     {std::string(40, 'x'), " "}, 0},
    {"exactly 40 without a line feed", std::string(40, 'x'), 40, {std::string(40, 'x')}, 0},
    {"a tab at column 5 goes to column 8", "abcde\tf", 40, {"abcde   f"}, 0},
    {"a tab at column 37 ends the line", std::string(37, 'x') + "\tyz", 40, {std::string(37, 'x'), "yz"}, 0},
    {"a tab that would fill the line exactly ends it", std::string(32, 'x') + "\ty", 40,
     {std::string(32, 'x'), "y"}, 0},
    {"a double-byte character in the last column moves whole", std::string(39, 'x') + kA, 40,
     {std::string(39, 'x'), kA}, 0},
    {"a double-byte character that ends the line exactly", std::string(38, 'x') + kA + "y", 40,
     {std::string(38, 'x') + kA, "y"}, 0},
    {"control characters become spaces", "a\rb\x1b" "c", 10, {"a b c"}, 0},
    {"a lead byte with nothing after it is taken alone", "ab\x82", 10, {"ab\x82"}, 0},
    {"narrow lines", "abcdefg", 3, {"abc", "def", "g"}, 0},
    {"one column still takes a double-byte character", kA + "b", 1, {kA, "b"}, 0},
    {"40 lines a call, the rest left", std::string(45, 'x'), 1, std::vector<std::string>(40, "x"), 5},
};

class SplitTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTable, CutsAsTheViewerShowsIt) {
  const SplitCase& c = GetParam();
  FreshMachine();
  FarPtr out[kMaxDisplayLinesPerCall];
  const char* rest = nullptr;

  const uint16_t n = SplitDisplayLines(c.line.c_str(), c.columns, out, &rest);

  std::vector<std::string> made;
  for (uint16_t i = 0; i < n; ++i) made.emplace_back(reinterpret_cast<const char*>(FarToHost(out[i])));
  EXPECT_EQ(made, c.lines);
  EXPECT_EQ(std::string(rest), c.line.substr(c.line.size() - c.rest));
}

INSTANTIATE_TEST_SUITE_P(Lines, SplitTable, ::testing::ValuesIn(kSplits));

TEST(SplitDisplayLines, KeepsNothingWhenMemoryRunsOut) {
  Profile profile;
  profile.heapBytes = 64 * 1024;
  FreshMachine(profile);
  // Leave room for a few lines only.
  std::vector<FarPtr> filler;
  for (FarPtr p; !(p = FarMalloc(256)).IsNull();) filler.push_back(p);
  FarFree(filler.back());
  filler.pop_back();
  FarPtr out[kMaxDisplayLinesPerCall];

  EXPECT_EQ(SplitDisplayLines(std::string(400, 'x').c_str(), 20, out), 0);

  // What the failed call took is free again: the same room as before it.
  const FarPtr again = FarMalloc(256);
  EXPECT_FALSE(again.IsNull());
}

}  // namespace
