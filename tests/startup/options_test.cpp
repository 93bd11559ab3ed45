// The option parser: which name a word is taken as, what each option sets, and the usage text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iomanip>
#include <string>
#include <vector>

#include "startup/options.h"
#include "run/run.h"
#include "support/printable.h"
#include "support/program_harness.h"

namespace {

// Applies each word as the command line would (after its "/"), and answers what the last one said.
int Apply(const std::vector<std::string>& words) {
  int answer = 0;
  for (std::string word : words) answer = ParseOption(word.data());
  return answer;
}

struct FlagCase {
  std::vector<std::string> words;
  uint16_t flags;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
  for (const std::string& w : c.words) *os << "'" << Printable(w) << "' ";
  *os << "gives 0x" << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << c.flags;
}

class FlagOptions : public testing::TestWithParam<FlagCase> {};

TEST_P(FlagOptions, SetTheExpectedBits) {
  FreshMachine();
  ViewerFlags = kViewerFlagsAtStart;
  WorkDirectory[0] = '\0';
  EXPECT_EQ(Apply(GetParam().words), 0);
  EXPECT_EQ(ViewerFlags, GetParam().flags);
  // None of these words is the work-directory option.
  EXPECT_STREQ(WorkDirectory, "");
}

INSTANTIATE_TEST_SUITE_P(
    Words, FlagOptions,
    testing::Values(
        FlagCase{{"c"}, 0x0409}, FlagCase{{"CRT"}, 0x0409}, FlagCase{{"l"}, 0x040A},
        FlagCase{{"t"}, 0x040C}, FlagCase{{"x"}, 0x0428}, FlagCase{{"d"}, 0x0448},
        FlagCase{{"s"}, 0x0488}, FlagCase{{"SAVE"}, 0x0488}, FlagCase{{"f"}, 0x0608},
        FlagCase{{"se"}, 0x0C08},
        // The longer names are tried first: /WAV is not /W, /SE is not /S.
        FlagCase{{"WAV=0"}, 0x0008}, FlagCase{{"wav0"}, 0x0008}, FlagCase{{"wav=0", "wav=7"}, 0x0408},
        FlagCase{{"wav"}, 0x0408}, FlagCase{{"wav=x"}, 0x0408},
        // Right button: bit 0 sets or clears 0x08, bit 1 sets 0x08 and 0x10, and 0x10 is never cleared.
        FlagCase{{"r0"}, 0x0400}, FlagCase{{"r1"}, 0x0408}, FlagCase{{"r2"}, 0x0418},
        FlagCase{{"r=3"}, 0x0418}, FlagCase{{"r2", "r1"}, 0x0418}, FlagCase{{"r2", "r0"}, 0x0410},
        FlagCase{{"r"}, 0x0408}, FlagCase{{"r0", "r"}, 0x0400},
        // Words that name no option change nothing.
        FlagCase{{"zzz"}, 0x0408}, FlagCase{{""}, 0x0408}));

// A setting read back as text, so that every kind of setting fits one table.
struct Setting {
  std::string name;
  std::function<std::string()> read;
};

struct SettingCase {
  std::string word;
  Setting setting;
  std::string expected;
};

void PrintTo(const SettingCase& c, std::ostream* os) {
  *os << "'" << Printable(c.word) << "' gives " << c.setting.name << " '" << Printable(c.expected) << "'";
}

std::string Text(const char* s) { return s; }
std::string Number(long n) { return std::to_string(n); }

class SettingOptions : public testing::TestWithParam<SettingCase> {};

TEST_P(SettingOptions, FillTheSetting) {
  FreshMachine();
  // The settings as the program starts with them.
  ResetStartupGlobals();
  std::string word = GetParam().word;
  EXPECT_EQ(ParseOption(word.data()), 0);
  EXPECT_EQ(GetParam().setting.read(), GetParam().expected) << "word " << GetParam().word;
}

const Setting Mode{"RequestedMode", [] { return Number(RequestedMode); }};
Setting SizeClass(int i) {
  return {"SizeClassModes[" + std::to_string(i) + "]", [i] { return Number(SizeClassModes[i]); }};
}
const Setting Archiver{"ArchiverOptions", [] { return Text(ArchiverOptions); }};
const Setting Choice{"ArchiverChoice", [] { return Number(ArchiverChoice); }};
const Setting WorkDir{"WorkDirectory", [] { return Text(WorkDirectory); }};
const Setting Editor{"EditorCommand", [] { return Text(EditorCommand); }};
const Setting Pcm{"PcmPlayerCommand", [] { return Text(PcmPlayerCommand); }};
const Setting Wss{"SoundInterfaceSelect", [] { return Number(SoundInterfaceSelect); }};
const Setting Board{"BoardTypeSelect", [] { return Number(BoardTypeSelect); }};
const Setting Clock{"MemoryClock", [] { return Number(MemoryClock); }};

INSTANTIATE_TEST_SUITE_P(
    Words, SettingOptions,
    testing::Values(
        // Display modes are hexadecimal.
        SettingCase{"m=43", Mode, "67"}, SettingCase{"M22", Mode, "34"}, SettingCase{"m=0a", Mode, "10"},
        SettingCase{"m=zz", Mode, "-1"}, SettingCase{"m", Mode, "-1"}, SettingCase{"m=12345", Mode, "9029"},
        SettingCase{"ms=22", SizeClass(3), "34"}, SettingCase{"mh=20", SizeClass(2), "32"},
        SettingCase{"mm=10", SizeClass(1), "16"}, SettingCase{"ml=01", SizeClass(0), "1"},
        SettingCase{"ms=22", Mode, "-1"}, SettingCase{"ml=q", SizeClass(0), "-1"},
        // Archiver options lose their leading "-" and are upper case, at most 19 characters.
        SettingCase{"omn2", Archiver, "MN2"}, SettingCase{"o-mn2", Archiver, "MN2"},
        SettingCase{"o--x1", Archiver, "X1"}, SettingCase{"o", Archiver, ""},
        SettingCase{"o" + std::string(40, 'a'), Archiver, std::string(19, 'A')},
        SettingCase{"a1", Choice, "1"}, SettingCase{"a=2", Choice, "2"}, SettingCase{"a300", Choice, "44"},
        SettingCase{"ax", Choice, "255"},
        // The work directory, at most 70 characters so that the directory's own name still fits.
        SettingCase{"wc:\\tmp", WorkDir, "C:\\TMP"}, SettingCase{"w=d:", WorkDir, "D:"},
        SettingCase{"w" + std::string(100, 'x'), WorkDir, std::string(70, 'X')},
        // A Shift-JIS pair keeps its second byte even where that byte is a lower-case letter.
        SettingCase{"wc:\\\x83\x61", WorkDir, "C:\\\x83\x61"},
        SettingCase{"wss=2", Wss, "2"}, SettingCase{"wss=2", WorkDir, ""}, SettingCase{"wss", Wss, "255"},
        SettingCase{"editor=vi", Editor, "VI"}, SettingCase{"editor=", Editor, ""},
        SettingCase{"editor=" + std::string(100, 'e'), Editor, std::string(63, 'E')},
        SettingCase{"pcm=play.exe", Pcm, "PLAY.EXE"},
        SettingCase{"pcm=" + std::string(100, 'p'), Pcm, std::string(83, 'P')},
        // The board type is upper-cased before it is read.
        SettingCase{"board=0", Board, "0"}, SettingCase{"board=1", Board, "4"}, SettingCase{"board=2", Board, "8"},
        SettingCase{"board=4", Board, "12"}, SettingCase{"board=e", Board, "32"}, SettingCase{"BOARD=I", Board, "96"},
        SettingCase{"board=3", Board, "0"}, SettingCase{"board", Board, "0"},
        SettingCase{"memspeed=20", Clock, "32"}, SettingCase{"memspeed=1c", Clock, "28"},
        SettingCase{"memspeed=-", Clock, "-1"}, SettingCase{"memspeed=q", Clock, "-1"}));

// A host option that reached the program ("--machine=...", after its first "-") is no option of
// its own: it changes no setting and asks for no usage text.
TEST(ParseOption, HostOptionWordsChangeNoSetting) {
  const Setting settings[] = {Mode,   SizeClass(0), SizeClass(1), SizeClass(2), SizeClass(3), Archiver, Choice,
                              WorkDir, Editor,      Pcm,          Wss,          Board,        Clock,
                              {"ViewerFlags", [] { return Number(ViewerFlags); }}};
  for (const char* w : {"-machine=ems=0", "-headless", "-script=run.txt", "-screenshot=shot.png", "-scale=2",
                        "-help", "-version", "-fullscreen", "-audio-out=a.wav"}) {
    Machine& m = FreshMachine();
    ResetStartupGlobals();
    std::vector<std::string> before;
    for (const Setting& s : settings) before.push_back(s.read());
    std::string word = w;
    EXPECT_EQ(ParseOption(word.data()), 0) << w;
    for (size_t i = 0; i < std::size(settings); ++i) EXPECT_EQ(settings[i].read(), before[i]) << w << ": " << settings[i].name;
    EXPECT_EQ(m.console.Output(1), "") << w;
  }
}

TEST(ParseOption, TurnsTheWordToUpperCaseInPlace) {
  FreshMachine();
  char word[] = "w=c:\\sets";
  ParseOption(word);
  EXPECT_STREQ(word, "W=C:\\SETS");
}

TEST(ParseOption, LaterOptionsOverrideEarlierOnes) {
  FreshMachine();
  RequestedMode = -1;
  Apply({"m=10", "m=22"});
  EXPECT_EQ(RequestedMode, 0x22);
  MemoryClock = -1;
  Apply({"memspeed=20", "memspeed=-"});
  EXPECT_EQ(MemoryClock, -1);
}

TEST(ParseOption, QuestionMarkAndHShowTheUsageAndAskToStop) {
  for (const char* w : {"?", "h", "H", "help"}) {
    Machine& m = FreshMachine();
    std::string word = w;
    EXPECT_EQ(ParseOption(word.data()), 1) << w;
    EXPECT_NE(m.console.Output(1).find("Usage: MODAVU [options]"), std::string::npos) << w;
  }
}

TEST(PrintUsage, PrintsTheOptionsAndTheModesTwoPerLine) {
  Machine& m = FreshMachine();
  PrintUsage();
  const std::string& out = m.console.Output(1);
  EXPECT_EQ(out.rfind("\nUsage: MODAVU [options] [.cnf] [.lzh .lzh ...]\noptions:\n /c\t ＣＲＴを切り替えない\n", 0), 0u)
      << out;
  for (const char* line :
       {" /r<n>\t 右ボタンのモード(0=NORMAL,1=COMMENT(def.),2=COMMENT&INFO)\n",
        " /wav=\t WAVの内部再生する(1)／しない(0)　（要８６ボード）\n",
        " /board= ボード種別 0:AUTO[def] 1:1MB 2:2MB 4:4MB E:WAB-EP I:GA-98NBx\n",
        " /memspeed=xx (xx=hex)メモリースピード[def=1c]\n",
        " /m=<n>\t 画面モード (def.=00)\n"
        "    00:  640 x 480  (60Hz) Ni        01:  640 x 480  (72Hz) Niff  \n",
        "    04:  640 x 480  (51Hz) NDHD-2    0a:  640 x 400  (56Hz) Ni    \n",
        "    30: 1024 x 768  (87Hz) i         40:  800 x 500  (51Hz) NDHD-2\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line;
  const std::string last = "    43:  768 x 512  (56Hz) Ni        50: 1280 x 1024 (87Hz) i     \n";
  ASSERT_GE(out.size(), last.size());
  EXPECT_EQ(out.substr(out.size() - last.size()), last);
  // 2 lines of heading, 17 of options, 8 of modes.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 27);
}

}  // namespace
