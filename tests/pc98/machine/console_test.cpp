// The console converts the program's Shift-JIS for the terminal, also across separate writes.
#include <gtest/gtest.h>

#include "pc98/dos/dos_file.h"
#include "pc98/core/sjis.h"
#include "support/program_harness.h"

TEST(Console, ConvertsShiftJisToUtf8) {
  FreshMachine();
  std::string sjis = Utf8ToSjis("セルのファイル\t'A:\\X'\n");
  ASSERT_NE(sjis, "セルのファイル\t'A:\\X'\n");
  DosPuts(sjis.c_str(), DosStderr());
  EXPECT_EQ(TheMachine().console.Output(2), "セルのファイル\t'A:\\X'\n");
  EXPECT_EQ(TheMachine().console.Output(1), "");
}

TEST(Console, KeepsALeadByteForTheNextWrite) {
  FreshMachine();
  std::string sjis = Utf8ToSjis("亜");
  ASSERT_EQ(sjis.size(), 2u);
  DosWrite(sjis.data(), 1, 1, DosStdout());
  DosWrite(sjis.data() + 1, 1, 1, DosStdout());
  EXPECT_EQ(TheMachine().console.Output(1), "亜");
}

TEST(Console, InvalidBytesShowAsQuestionMarks) {
  EXPECT_EQ(SjisToUtf8(std::string("a\x81\x20z")), "a? z");
}

TEST(Console, ConvertsForATerminalInAnotherCharacterSet) {
  EXPECT_EQ(SjisToCharset(Utf8ToSjis("亜"), "EUC-JP"), "\xB0\xA1");
}
