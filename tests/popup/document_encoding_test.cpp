// Telling a UTF-8 document from a Shift-JIS one, and turning UTF-8 into the Shift-JIS codes the
// character generator draws.
#include <gtest/gtest.h>

#include <string>

#include "popup/document_encoding.h"

namespace {

struct DetectCase {
  const char* what;
  std::string bytes;
  bool utf8;
};

void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.what; }

const DetectCase kDetects[] = {
    {"ASCII only", "readme\r\nline two\n", false},
    {"Shift-JIS", "\x82\xa0\x82\xa2\x82\xa4\n", false},
    {"UTF-8 Japanese", "\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86\n", true},
    {"UTF-8 that is valid Shift-JIS as well stays Shift-JIS", "\xe3\x81\x82\xe3\x81\x84", false},
    {"a UTF-8 letter that cannot be Shift-JIS", "gro\xc3\x9f\n", true},
    {"a UTF-8 letter that reads as half-width katakana stays Shift-JIS", "caf\xc3\xa9\n", false},
    {"the byte-order mark marks UTF-8", "\xef\xbb\xbfreadme\n", true},
    {"a UTF-8 character cut off at the end", "ok\n\xe3\x81", false},
    {"an overlong form is no UTF-8", "\xc0\x80\n", false},
    {"a surrogate is no UTF-8", "\xed\xa0\x80\n", false},
    {"half-width katakana in Shift-JIS", "\xb1\xb2\xb3\n", false},
};

class DetectTable : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectTable, TellsTheEncoding) {
  const DetectCase& c = GetParam();
  DocumentEncodingCheck whole, inPieces;
  whole.Feed(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
  // Byte by byte, as a file read in chunks may come.
  for (char b : c.bytes) inPieces.Feed(reinterpret_cast<const uint8_t*>(&b), 1);
  EXPECT_EQ(whole.IsUtf8(), c.utf8);
  EXPECT_EQ(inPieces.IsUtf8(), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(Documents, DetectTable, ::testing::ValuesIn(kDetects));

// Only a document's start is looked at: where the bytes stop in the middle of a character, that
// is where the look stopped, not a fault of the document.
TEST(DetectFromTheStart, ACharacterCutAtTheEndCountsAgainstNeither) {
  struct Case {
    const char* what;
    std::string bytes;
    bool whole, start;  // IsUtf8 for the whole document, and for its start only
  };
  const Case cases[] = {
      {"UTF-8 with a character cut", "gro\xc3\x9f\n\xe3\x81", false, true},
      {"UTF-8 whose cut lead reads as a Shift-JIS lead", "\xe3\x81\x82", true, false},
      {"a malformed byte before the end", "gro\xc3\x9f\xff\xe3\x81", false, false},
      {"the byte-order mark", "\xef\xbb\xbf" "ab\xe3", false, true},
      {"ASCII", "readme\n", false, false},
  };
  for (const Case& c : cases) {
    DocumentEncodingCheck check;
    check.Feed(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
    EXPECT_EQ(check.IsUtf8(true), c.whole) << c.what;
    EXPECT_EQ(check.IsUtf8(false), c.start) << c.what;
  }
}

struct ConvertCase {
  const char* what;
  std::string utf8;
  std::string sjis;
  size_t used;
};

void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.what; }

const ConvertCase kConverts[] = {
    {"ASCII as it is", "abc\n", "abc\n", 4},
    {"hiragana", "\xe3\x81\x82\xe3\x82\x93", "\x82\xa0\x82\xf1", 6},
    {"kanji", "\xe6\xbc\xa2\xe5\xad\x97", "\x8a\xbf\x8e\x9a", 6},
    {"the wave dash as JIS has it", "\xe3\x80\x9c", "\x81\x60", 3},
    {"the fullwidth tilde that Windows writes for it", "\xef\xbd\x9e", "\x81\x60", 3},
    {"a circled digit of the NEC row", "\xe2\x91\xa0", "\x87\x40", 3},
    {"half-width katakana in one byte", "\xef\xbd\xb1", "\xb1", 3},
    {"the yen sign is the roman row's", "\xc2\xa5", "\x5c", 2},
    {"the byte-order mark is dropped", "\xef\xbb\xbf" "a", "a", 4},
    {"a character the generator lacks", "\xf0\x9f\x98\x80!", "?!", 5},
    {"an accent JIS does not have", "\xc3\xa9", "?", 2},
    {"a stray continuation byte", "a\x80" "b", "a?b", 3},
    {"a character cut off is left for the next piece", "a\xe3\x81", "a", 1},
};

class ConvertTable : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertTable, GivesTheGeneratorsCodes) {
  const ConvertCase& c = GetParam();
  char out[64];
  size_t used = 0;
  const size_t n = Utf8ToShiftJis(c.utf8.data(), c.utf8.size(), out, &used);
  EXPECT_EQ(std::string(out, n), c.sjis);
  EXPECT_EQ(out[n], '\0');
  EXPECT_EQ(used, c.used);
  EXPECT_LE(n, c.utf8.size());
}

INSTANTIATE_TEST_SUITE_P(Characters, ConvertTable, ::testing::ValuesIn(kConverts));

}  // namespace
