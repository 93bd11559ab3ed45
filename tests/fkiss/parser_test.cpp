// The script parser on a table of ";@" lines: each keyword with good and bad arguments, cel
// references by object number and by file name, unknown names and their messages, what is
// silently passed over, and where parsing goes on after a problem.
#include "fkiss/fkiss_fixture.h"

namespace {

using namespace fkiss_fixture;

// The handler a test looks at: an event and its argument (a cel index for the per-cel events).
struct Where {
  uint16_t event, argument;
};

struct ParseCase {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::pair<Where, std::string>> handlers;  // the handler at each place, as Handler() writes it
  std::string out;  // the FKiSS messages on standard output, in order
  std::string err;
  const char* level = nullptr;  // as --fkiss-level takes it; null: the default
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.what; }

class ParseTable : public FkissTest, public ::testing::WithParamInterface<ParseCase> {};

uint32_t SlotOf(Where w) {
  if (w.event >= kEventPress) return CelEventSlot(w.event, w.argument);
  if (w.event == kEventAlarm) return 3u + w.argument;
  if (w.event == kEventSet || w.event == kEventCol) return uint32_t{w.event} + w.argument;
  return w.event;
}

// The messages FKiSS writes: the lines that begin with the bell.
std::string BellLines(const std::string& text) {
  std::string lines;
  for (size_t at = text.find('\a'); at != std::string::npos; at = text.find('\a', at + 1)) {
    lines += text.substr(at, text.find('\n', at) - at + 1);
  }
  return lines;
}

TEST_P(ParseTable, BuildsTheHandlersAndReports) {
  const ParseCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load(c.lines, kViewerFlagsAtStart, AtLevel(c.level)));
  for (const auto& [where, expected] : c.handlers) {
    EXPECT_EQ(Handler(SlotOf(where)), expected) << "event " << where.event << " " << where.argument;
  }
  EXPECT_EQ(BellLines(Out()), c.out);
  EXPECT_EQ(BellLines(Err()), c.err);
}

// A line longer than a piece of 254 characters: ";@", a press and 40 NOPs fill the first piece
// exactly; the unmap after them is in a piece of its own, without ";@".
std::string LongLine() {
  std::string line = "press(#0) ";
  for (int i = 0; i < 40; ++i) line += "nop() ";
  return line + "  unmap(#2)";
}
std::string Nops(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "NOP\n";
  return s;
}

// Cels: 1 B0 (#0), 2 B1 and 3 B2 (#1), 4 B3 (#2), 5 B1 (#3); masks: 1023, 3 (views 0, 1),
// 5 (views 0, 2), 1023, 1023. Object indices are object number + 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseTable,
    ::testing::Values(
        ParseCase{"three items on a line: a press maps one object and unmaps another, for each of its cels",
                  {"press(#1) map(#2) unmap(#0)"},
                  {{{kEventPress, 2}, "MAP 4 1023\nUNMAP 1\n"}, {{kEventPress, 3}, "MAP 4 1023\nUNMAP 1\n"},
                   {{kEventPress, 1}, ""}},
                  "", ""},
        ParseCase{"items without blanks between them: the actions after the event's ) are lost",
                  {"press(#1)map(#2)unmap(#0)"}, {{{kEventPress, 2}, ""}}, "", ""},
        ParseCase{"a blank after ;@ and a ; comment after the last item change nothing; case does not matter",
                  {" PRESS(#0) MaP(\"b3.cel\") ; unmap(#2)"}, {{{kEventPress, 1}, "MAP 4 1023\n"}}, "", ""},
        ParseCase{"handlers span lines", {"release(#2)", "unmap(#1)", "nop()"},
                  {{{kEventRelease, 4}, "UNMAP 2\nUNMAP 3\nNOP\n"}}, "", ""},
        ParseCase{"a name that several cels share fills each one's slot, and an action on it clones",
                  {"catch(\"B1.CEL\") altmap(\"b1.cel\")"},
                  {{{kEventCatch, 2}, "ALTMAP 2 3\nALTMAP 5 1023\n"}, {{kEventCatch, 5}, "ALTMAP 2 3\nALTMAP 5 1023\n"},
                   {{kEventCatch, 3}, ""}},
                  "", ""},
        ParseCase{"map on an object of two cels: one record per cel with its own mask",
                  {"begin() map(#1)"}, {{{kEventBegin, 0}, "MAP 2 3\nMAP 3 5\n"}}, "", ""},
        ParseCase{"unknown object and cel names are reported; the event gets no slot, the action is dropped",
                  {"press(#9) map(#0)", "drop(#1) unmap(\"nothere.cel\") unmap(#2)", "fixdrop(#1) unmap(#7)"},
                  {{{kEventDrop, 2}, "UNMAP 4\n"}, {{kEventFixDrop, 2}, ""}},
                  "\aUnknown Object #9\n\aUnknown Cel \"NOTHERE.CEL\"\n\aUnknown Object #7\n", ""},
        ParseCase{"object numbers are 16-bit and reported signed",
                  {"press(#-1) map(#0)", "drop(#65535) map(#0)", "catch(#70000) map(#0)"}, {},
                  "\aUnknown Object #-1\n\aUnknown Object #-1\n\aUnknown Object #4464\n", ""},
        ParseCase{"a text without its closing quote runs to the end of the line, the line end included",
                  {"begin() debug(\"open end", "end() debug(\"closed\")"},
                  {{{kEventBegin, 0}, "DEBUG open end\n\n"}, {{kEventEnd, 0}, "DEBUG closed\n"}}, "", ""},
        ParseCase{"a cel name without quotes runs to the end of the line and matches nothing",
                  {"unfix(#0) unmap(b3.cel) unmap(#2)"}, {{{kEventUnfix, 1}, ""}}, "\aUnknown Cel \"B3.CEL)\"\n", ""},
        ParseCase{"timers: alarm 254 is the highest, 255 is too much; a missing duration is 0",
                  {"alarm(254) timer(254,500) timer(255,1) randomtimer(3,100,50)", "alarm(3) timer(3)"},
                  {{{kEventAlarm, 254}, "TIMER 254 500\nRANDOMTIMER 3 100 50\n"}, {{kEventAlarm, 3}, "TIMER 3 0\n"}},
                  "", "\aToo much timer (max=255)\n", "1"},
        ParseCase{"numbers: the run of digits and signs converts as far as it can; 70000 keeps its low 16 bits",
                  {"set(1) timer(2,12-3) move(#2,-5,70000) changeset(2) changecol(11)"},
                  {{{kEventSet, 1}, "TIMER 2 12\nMOVE 3 -5 4464\nCHANGESET 2\nCHANGECOL 11\n"}}, "", "", "2.1"},
        ParseCase{"texts: debug, shell and sound keep their quoted text; move takes an object's first cel",
                  {"col(3) debug(\"hello world\") shell(\"DIR /W\") sound(\"drip.wav\") move(\"b2.cel\",1,2)"},
                  {{{kEventCol, 3}, "DEBUG hello world\nSHELL DIR /W\nSOUND drip.wav\nMOVE 2 1 2\n"}}, "", "", "2.1"},
        ParseCase{"actions before the first event and unknown words pass silently",
                  {"map(#0) frobnicate(#1) end() wibble unmap(#0)"}, {{{kEventEnd, 0}, "UNMAP 1\n"}}, "", ""},
        ParseCase{"a later event replaces an earlier handler in its slot",
                  {"press(#0) unmap(#0)", "press(#0) map(#0)"}, {{{kEventPress, 1}, "MAP 1 1023\n"}}, "", ""},
        ParseCase{"two-argument collision events enter the handler for the cels of both references",
                  {"in(#0,#2) map(#3)"}, {{{kEventIn, 1}, "MAP 5 1023\n"}, {{kEventIn, 4}, "MAP 5 1023\n"}}, "", ""},
        ParseCase{"a line is read in pieces of 254 characters; the rest of a longer line is passed over",
                  {LongLine()}, {{{kEventPress, 1}, Nops(40)}}, "", ""},
        ParseCase{"event numbers beyond the table's slots register nothing",
                  {"set(12) unmap(#0)", "alarm(600) unmap(#0)", "initialize() nop()"},
                  {{{kEventSet, 9}, ""}, {{kEventCol, 0}, ""}, {{kEventInitialize, 0}, "NOP\n"}}, "", ""}));

TEST_F(FkissTest, AScriptWithoutEventsLeavesASingleTerminator) {
  ASSERT_NO_FATAL_FAILURE(Load({"map(#0) unmap(#1)"}));
  EXPECT_EQ(MacroWritePosition, 1);
  EXPECT_EQ(MacroSpace[0], kOpEndOfHandler);
  for (uint32_t slot = 0; slot < EventSlotCount; ++slot) ASSERT_EQ(EventTable[slot], 0) << "slot " << slot;
  EXPECT_EQ(HighestAlarmNumber, 0);
}

// At level 1, 2000 MAP records of 5 bytes cannot fit 16384 bytes: the first that does not fit is
// reported, FKiSS goes off, and the rest of the file is still read (each action that does not fit
// says so).
TEST_F(FkissTest, AFullMacroSpaceSwitchesFkissOffAndReadingGoesOn) {
  std::vector<std::string> lines = {"begin()"};
  for (int i = 0; i < 1640; ++i) lines.push_back("map(#0) map(#2)");
  lines.push_back("press(#0) debug(\"still read\")");
  lines.push_back("alarm(7) timer(7,5)");
  ASSERT_NO_FATAL_FAILURE(Load(lines, kViewerFlagsAtStart, AtLevel("1")));
  EXPECT_FALSE(ViewerFlags & kFlagFkissActive);
  const std::string err = Err();
  size_t messages = 0;
  for (size_t at = err.find("\aOut of macro space\n"); at != std::string::npos; at = err.find("\aOut of macro space\n", at + 1)) {
    ++messages;
  }
  // 16382 bytes hold 3276 records of 5 with the begin's terminator: 3280 - 3276 = 4 do not fit,
  // and the debug (12 bytes) and the timer (4 bytes) after them do not fit either.
  EXPECT_EQ(messages, 4u + 2u);
  EXPECT_LE(MacroWritePosition, kMacroSpaceSize);
  EXPECT_EQ(MacroSpace[MacroWritePosition - 1], kOpEndOfHandler) << "the script still ends";
  EXPECT_EQ(HighestAlarmNumber, 7) << "the rest of the file was read";
}

TEST_F(FkissTest, WithoutSharedCelFilesANameMatchesNothingAndSaysNothing) {
  ASSERT_NO_FATAL_FAILURE(Load({"press(\"B1.CEL\") map(#0)", "release(#0) unmap(\"B3.CEL\")"},
                               kViewerFlagsAtStart | kFlagNoCelFileTable));
  EXPECT_EQ(Handler(CelSlot(kEventPress, 2)), "");
  EXPECT_EQ(Handler(CelSlot(kEventRelease, 1)), "");
  EXPECT_EQ(Out().find('\a'), std::string::npos) << Out();
}

}  // namespace
