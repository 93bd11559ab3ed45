// The Shift-JIS lead-byte test at the edges of its two ranges, and the bytes on either side that
// stand for characters of their own (ASCII, the 0x80 gap, half-width katakana, the top bytes).
#include "base/shift_jis.h"

#include <gtest/gtest.h>

namespace {

TEST(ShiftJisLead, TakesOnly0x81To0x9FAnd0xE0To0xFC) {
  struct Case {
    uint8_t byte;
    bool lead;
  };
  const Case cases[] = {
      {0x00, false}, {0x5C, false}, {0x7F, false}, {0x80, false}, {0x81, true},  {0x9F, true},
      {0xA0, false}, {0xA1, false}, {0xDF, false}, {0xE0, true},  {0xFC, true},  {0xFD, false},
      {0xFF, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsShiftJisLead(c.byte), c.lead) << std::hex << int{c.byte};
}

TEST(ShiftJisPair, NeedsALeadAndASecondByte) {
  struct Case {
    const char* text;
    bool pair;
  };
  const Case cases[] = {
      {"\x95\x5C", true},   {"\x82\xA0", true},  {"\xE9\x40", true},  {"\xFC\xFC", true},
      {"\xE9/", false},      {"\xE9.", false},     {"\xE9", false},      {"\x82\x3F", false},
      {"\x82\x7F", false},  {"\x82\xFD", false}, {"A\x5C", false},     {"\xA0\x40", false},
  };
  for (const Case& c : cases) EXPECT_EQ(StartsShiftJisPair(c.text), c.pair) << testing::PrintToString(c.text);
}

}  // namespace
