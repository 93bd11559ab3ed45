// The copy of a program source that the build compiles: literals' text in Shift-JIS escapes,
// everything else as it was, every line where it was.
#include "sjis_literals/literal_converter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sl = sjisliterals;

namespace {

struct Case {
  const char* name;
  const char* source;
  const char* copy;
};

// 表 is 0x95 0x5C in CP932: its second byte is the backslash, so it must never be written raw.
const Case kCases[] = {
    {"StringText", "f(\"表示\");", "f(\"\\x95\\x5c\\x8e\\xa6\");"},
    {"HalfWidthKana", "\"ｱ\"", "\"\\xb1\""},
    {"AsciiAndEscapesStay", "\"a\\\"表\\x41\\n\"", "\"a\\\"\\x95\\x5c\\x41\\n\""},
    {"HexDigitAfterSplitsTheString", "\"表A1\"", "\"\\x95\\x5c\" \"A1\""},
    {"OtherLetterAfterStays", "\"表G\"", "\"\\x95\\x5cG\""},
    {"HexDigitAfterInACharacterIsEscaped", "'表a'", "'\\x95\\x5c\\x61'"},
    {"Character", "c == '×'", "c == '\\x81\\x7e'"},
    {"CommentsStay", "// 表 \"表\"\n/* '表' */ x", "// 表 \"表\"\n/* '表' */ x"},
    {"LineCommentGoesOnAfterBackslash", "// a\\\n\"表\"\n\"表\"", "// a\\\n\"表\"\n\"\\x95\\x5c\""},
    {"PrefixedLiteralsStay", "u8\"表\" u\"表\" U'表' L\"表\" u8R\"(表)\"",
     "u8\"表\" u\"表\" U'表' L\"表\" u8R\"(表)\""},
    {"PrefixLettersInAnIdentifierAreNoPrefix", "AL\"表\"", "AL\"\\x95\\x5c\""},
    {"DigitSeparatorIsNoCharacter", "1'000 + 0x1'F, \"表\", '表'", "1'000 + 0x1'F, \"\\x95\\x5c\", '\\x95\\x5c'"},
    {"AsciiRawLiteralStays", "R\"x(a\\b\n\"c)x\"", "R\"x(a\\b\n\"c)x\""},
    {"RawLiteralBecomesOrdinaryLineByLine", "R\"x(表\\\"\n)\"A)x\";",
     "\"\\x95\\x5c\\\\\\\"\\n\"\n\")\\\"A\";"},
    {"StringAfterUnterminatedOneStillConverts", "\"a\n\"表\"", "\"a\n\"\\x95\\x5c\""},
};

class LiteralConverter : public testing::TestWithParam<Case> {};

TEST_P(LiteralConverter, WritesTheCopy) {
  const sl::Conversion result = sl::ConvertLiterals(GetParam().source);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.text, GetParam().copy);
  EXPECT_EQ(std::count(result.text.begin(), result.text.end(), '\n'),
            std::count(GetParam().copy, GetParam().copy + std::char_traits<char>::length(GetParam().copy), '\n'));
}

INSTANTIATE_TEST_SUITE_P(Cases, LiteralConverter, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(LiteralConverterErrors, NamesTheLineOfACharacterWithoutShiftJisCode) {
  const sl::Conversion result = sl::ConvertLiterals("// 😀\n\"ok\"\nf(\"😀\");");
  EXPECT_EQ(result.error, "3: \"😀\" has no Shift-JIS code");
}

TEST(LiteralConverterErrors, RefusesBytesThatAreNoUtf8) {
  EXPECT_EQ(sl::ConvertLiterals("\n\"\x95\x5c\"").error, "2: a byte that does not begin a UTF-8 character");
  EXPECT_EQ(sl::ConvertLiterals("\"\xe8\xa1\"").error, "1: a byte that does not begin a UTF-8 character");
}

}  // namespace
