// The script lines of levels 2 and 2.1 on a table: each new keyword with good and bad arguments,
// unknown references, the words each level does not know, the handlers kept per collision pair
// and per version code, and the larger macro space above level 1.
#include "fkiss/collision_events.h"
#include "fkiss/fkiss_fixture.h"
#include "fkiss/fkiss_level.h"
#include <algorithm>

#include "ems/work_buffers.h"

namespace {

using namespace fkiss_fixture;

struct Where {
  uint16_t event, argument;
};

struct LevelParseCase {
  const char* what;
  const char* level;  // null: the default
  std::vector<std::string> lines;
  std::vector<std::pair<Where, std::string>> handlers;  // as HandlerAt() writes them; "none": no handler
  std::string pairs;  // the collision pairs: "event first-cels|second-cels;" each
  std::string out, err;
};

void PrintTo(const LevelParseCase& c, std::ostream* os) { *os << c.what; }

class LevelParseTable : public FkissTest, public ::testing::WithParamInterface<LevelParseCase> {};

bool IsPairEvent(uint16_t event) {
  return event == kEventIn || event == kEventOut || (event >= kEventStillIn && event <= kEventApart);
}

// The handler of an event as the dispatcher finds it: a collision pair's or a version code's at
// the levels above 1, an EventTable slot's otherwise.
std::string HandlerOf(Where w) {
  if (FkissLevel != kFkissLevel1 && IsPairEvent(w.event)) {
    return w.argument < CollisionPairCount ? HandlerAt(CollisionPairs[w.argument].handler) : "none";
  }
  if (w.event == kEventVersion) return w.argument < kVersionSlots ? HandlerAt(VersionHandlers[w.argument]) : "none";
  if (w.event >= kEventPress) return Handler(CelEventSlot(w.event, w.argument));
  if (w.event == kEventAlarm && w.argument > kHighestAlarm) {
    return w.argument <= kHighestLaterAlarm ? HandlerAt(LaterAlarmHandlers[w.argument - kHighestAlarm - 1]) : "none";
  }
  if (w.event == kEventAlarm) return Handler(3u + w.argument);
  return Handler(w.event);
}

std::string Pairs() {
  std::string text;
  for (uint16_t k = 0; k < CollisionPairCount; ++k) {
    const CollisionPair& p = CollisionPairs[k];
    text += std::to_string(p.event) + " ";
    for (uint16_t i = 0; i < p.firstCount; ++i) text += (i ? "," : "") + std::to_string(CollisionCels[p.first + i]);
    text += "|";
    for (uint16_t i = 0; i < p.secondCount; ++i) text += (i ? "," : "") + std::to_string(CollisionCels[p.second + i]);
    text += ";";
  }
  return text;
}

std::string BellLines(const std::string& text) {
  std::string lines;
  for (size_t at = text.find('\a'); at != std::string::npos; at = text.find('\a', at + 1)) {
    lines += text.substr(at, text.find('\n', at) - at + 1);
  }
  return lines;
}

TEST_P(LevelParseTable, BuildsTheHandlersAndReports) {
  const LevelParseCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load(c.lines, kViewerFlagsAtStart, AtLevel(c.level)));
  for (const auto& [where, expected] : c.handlers) {
    EXPECT_EQ(HandlerOf(where), expected) << "event " << where.event << " " << where.argument;
  }
  EXPECT_EQ(Pairs(), c.pairs);
  EXPECT_EQ(BellLines(Out()), c.out);
  EXPECT_EQ(BellLines(Err()), c.err);
}

constexpr Where kBegin{kEventBegin, 0};
const std::string kIn = std::to_string(kEventIn), kOut = std::to_string(kEventOut),
                  kCollide = std::to_string(kEventCollide), kStillOut = std::to_string(kEventStillOut);

// Cels: 1 B0 (#0), 2 B1 and 3 B2 (#1), 4 B3 (#2), 5 B1 (#3); object indices are numbers + 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, LevelParseTable,
    ::testing::Values(
        LevelParseCase{"movebyx and movebyy store the object, the object it is placed by, and the offset",
                       "2.1", {"begin() movebyx(#0,#2,-5) movebyy(\"b3.cel\",#1,7)"},
                       {{kBegin, "MOVEBYX 1 3 -5\nMOVEBYY 3 2 7\n"}}, "", "", ""},
        LevelParseCase{"an unknown object on either side drops the move",
                       nullptr, {"begin() movebyx(#0,#9,1) movebyy(#8,#0,1) nop()"}, {{kBegin, "NOP\n"}}, "",
                       "\aUnknown Object #9\n\aUnknown Object #8\n", ""},
        LevelParseCase{"music keeps its file name, an empty one too; notify its text",
                       nullptr, {"begin() music(\"tune.mid\") music(\"\") notify(\"Hello there\")"},
                       {{kBegin, "MUSIC tune.mid\nMUSIC \nNOTIFY Hello there\n"}}, "", "", ""},
        LevelParseCase{"setfix stores the object and the value, 0 when none is written",
                       "2.1", {"begin() setfix(#2,3) setfix(#0)"}, {{kBegin, "SETFIX 3 3\nSETFIX 1 0\n"}}, "", "", ""},
        LevelParseCase{"the conditional timers on objects store the object, the alarm and the duration",
                       "2.1", {"begin() iffixed(#2,5,100) ifnotfixed(#0,6,0) ifmoved(#3,7,250) ifnotmoved(#1,8,-1)"},
                       {{kBegin, "IFFIXED 3 5 100\nIFNOTFIXED 1 6 0\nIFMOVED 4 7 250\nIFNOTMOVED 2 8 -1\n"}}, "", "", ""},
        LevelParseCase{"ifmapped and ifnotmapped keep every cel of their target in one record",
                       "2.1", {"begin() ifmapped(\"b1.cel\",5,100) ifnotmapped(#1,6,10) ifmapped(#2,7)"},
                       {{kBegin, "IFMAPPED 2,5 5 100\nIFNOTMAPPED 2,3 6 10\nIFMAPPED 4 7 0\n"}}, "", "", ""},
        LevelParseCase{"a conditional timer on alarm 512 or more is too much timer; an unknown cel drops it",
                       nullptr, {"begin() iffixed(#2,512,100) ifmapped(#0,600,1) ifnotmapped(\"no.cel\",1,1) nop()"},
                       {{kBegin, "NOP\n"}}, "", "\aUnknown Cel \"NO.CEL\"\n",
                       "\aToo much timer (max=512)\n\aToo much timer (max=512)\n"},
        LevelParseCase{"above level 1 the alarms run to 511: their handlers and the timers on them",
                       "2", {"alarm(511) timer(300,5) randomtimer(255,10,5)", "alarm(300) timer(512,1) timer(511)",
                             "alarm(512) nop()", "alarm(-1) nop()"},
                       {{{kEventAlarm, 511}, "TIMER 300 5\nRANDOMTIMER 255 10 5\n"}, {{kEventAlarm, 300}, "TIMER 511 0\n"},
                        {{kEventAlarm, 512}, "none"}, {{kEventAlarm, 254}, ""}},
                       "", "", "\aToo much timer (max=512)\n"},
        LevelParseCase{"the conditional timers take the alarms beyond 254",
                       "2.1", {"begin() ifmapped(#0,400,7) ifnotmoved(#2,511,-1)"},
                       {{kBegin, "IFMAPPED 1 400 7\nIFNOTMOVED 3 511 -1\n"}}, "", "", ""},
        LevelParseCase{"a conditional timer written without its alarm, as a block opener, is passed over",
                       "2.1", {"begin() ifmapped(#0)", "nop() ifnotfixed(#2)"}, {{kBegin, "NOP\n"}}, "", "", ""},
        LevelParseCase{"at level 1 the words of levels 2 and 2.1 are unknown: their actions join the handler before",
                       "1", {"begin() movebyx(#0,#2,1) setfix(#2,1) notify(\"x\") music(\"a.mid\") iffixed(#2,1,1) nop()",
                             "stillin(#0,#2) map(#3)", "version(0) unmap(#0)"},
                       {{kBegin, "NOP\nMAP 5 1023\nUNMAP 1\n"}}, "", "", ""},
        LevelParseCase{"at level 2 the words of 2.1 are unknown",
                       "2", {"begin() setfix(#2,1) iffixed(#2,1,1) ifmapped(#0,1,1) movebyx(#0,#2,1)"},
                       {{kBegin, "MOVEBYX 1 3 1\n"}}, "", "", ""},
        LevelParseCase{"collision handlers are kept per pair of targets; a pair declared again gets the later handler",
                       nullptr, {"in(#0,#2) unmap(#0)", "collide(\"b0.cel\",#2) map(#3)", "in(#0,#2) map(#0)",
                                 "stillout(#1,#3) nop()"},
                       {{{kEventIn, 0}, "MAP 1 1023\n"}, {{kEventCollide, 1}, "MAP 5 1023\n"},
                        {{kEventStillOut, 2}, "NOP\n"}, {{kEventIn, 3}, "none"}},
                       kIn + " 1|4;" + kCollide + " 1|4;" + kStillOut + " 2,3|5;", "", ""},
        LevelParseCase{"in and out still enter their level-1 slots, for the cels of both references",
                       nullptr, {"out(#0,#2) map(#3)"}, {{{kEventOut, 0}, "MAP 5 1023\n"}}, kOut + " 1|4;", "", ""},
        LevelParseCase{"a collision event with an unknown target keeps no pair",
                       nullptr, {"in(#0,#9) map(#3)", "apart(\"none.cel\",#0) map(#3)"}, {}, "",
                       "\aUnknown Object #9\n\aUnknown Cel \"NONE.CEL\"\n", ""},
        LevelParseCase{"version handlers are kept by their code; a code beyond the kept ones has no handler",
                       nullptr, {"version(3) debug(\"v3\")", "version(0) nop()", "version(9) unmap(#0)"},
                       {{{kEventVersion, 3}, "DEBUG v3\n"}, {{kEventVersion, 0}, "NOP\n"}, {{kEventVersion, 1}, ""},
                        {{kEventVersion, 9}, "none"}},
                       "", "", ""}));

std::vector<std::string> MapLines(int lines) {
  std::vector<std::string> script = {"begin()"};
  for (int i = 0; i < lines; ++i) script.push_back("map(#0) map(#2)");
  return script;
}

// The script that fills level 1's 16384 bytes fits the larger space of the higher levels; one of
// 70000 bytes does not, and says so as level 1 does.
TEST_F(FkissTest, AboveLevel1TheMacroSpaceHolds65520Bytes) {
  ASSERT_NO_FATAL_FAILURE(Load(MapLines(1640)));
  EXPECT_TRUE(ViewerFlags & kFlagFkissActive);
  EXPECT_EQ(Err().find("Out of macro space"), std::string::npos);
  EXPECT_EQ(MacroWritePosition, 1 + 1640 * 10 + 1);

  ASSERT_NO_FATAL_FAILURE(Load(MapLines(7000)));
  EXPECT_FALSE(ViewerFlags & kFlagFkissActive);
  EXPECT_NE(Err().find("\aOut of macro space\n"), std::string::npos);
  EXPECT_LE(MacroWritePosition, kLargeMacroSpaceSize);
  EXPECT_EQ(MacroSpace[MacroWritePosition - 1], kOpEndOfHandler) << "the script still ends";
}

// A script that fits level 1's space keeps it, and the work buffer the larger space would take;
// one that outgrows it gets the larger space, when the heap has the room beside the buffer the
// reading holds. Without the room the script runs out of macro space as at level 1, and the viewer
// keeps its buffer.
struct GrowCase {
  const char* what;
  uint32_t heapKilobytes;
  int mapLines;
  uint16_t size;
  bool fkissOn;
};

class GrowTable : public FkissTest, public ::testing::WithParamInterface<GrowCase> {};

TEST_P(GrowTable, TakesTheLargerSpaceOnlyForAScriptThatNeedsIt) {
  const GrowCase& c = GetParam();
  Profile profile;
  profile.heapBytes = c.heapKilobytes * 1024;
  ASSERT_NO_FATAL_FAILURE(Load(MapLines(c.mapLines), kViewerFlagsAtStart, profile));
  EXPECT_EQ(MacroSpaceSize, c.size) << c.what;
  EXPECT_EQ((ViewerFlags & kFlagFkissActive) != 0, c.fkissOn) << c.what;
  EXPECT_GE(WorkBufferCount, 1) << c.what;
  if (c.fkissOn) {
    const std::string begin = Handler(kEventBegin);
    EXPECT_EQ(std::count(begin.begin(), begin.end(), '\n'), 2 * c.mapLines) << "every record, moved with the space";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Heaps, GrowTable,
    ::testing::Values(GrowCase{"a short script", 560, 10, kMacroSpaceSize, true},
                      GrowCase{"a script beyond 16384 bytes", 560, 1640, kLargeMacroSpaceSize, true},
                      GrowCase{"a script beyond 16384 bytes on a small heap", 150, 1640, kMacroSpaceSize, false}));

// The space grows where an event's terminator would be the last byte of level 1's space: the
// handler before it ends there, and the next one is compiled in the larger space.
TEST_F(FkissTest, AnEventAtTheEndOfTheSmallSpaceGrowsItAndEndsTheHandlerBefore) {
  std::vector<std::string> lines = MapLines(1638);  // 1 + 3276 * 5 = 16381 bytes
  lines.insert(lines.end(), {"nop()", "end()", "press(#0) unmap(#0)"});
  ASSERT_NO_FATAL_FAILURE(Load(lines));
  EXPECT_EQ(MacroSpaceSize, kLargeMacroSpaceSize);
  EXPECT_EQ(EventTable[kEventEnd], 16383);
  EXPECT_EQ(Handler(kEventEnd), "");
  EXPECT_EQ(Handler(CelSlot(kEventPress, 1)), "UNMAP 1\n");
  EXPECT_TRUE(ViewerFlags & kFlagFkissActive);
}

}  // namespace

namespace {

// A level the engine does not have, set in the DOS environment by hand, is reported, and the
// script runs at the highest level built.
TEST_F(FkissTest, AnUnknownLevelInTheEnvironmentIsReportedAndTheHighestIsUsed) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() setfix(#2,1)"}, kViewerFlagsAtStart, AtLevel("5")));
  EXPECT_NE(Err().find("FKISSLEVEL=5 is no FKiSS level (1, 2, 2.1, 3, 4): using 4\n"), std::string::npos) << Err();
  EXPECT_EQ(FkissLevel, kFkissLevel4);
  FkissRaise(kEventBegin, 0);
  EXPECT_EQ(ObjectTable[3].fix, 1);
}

}  // namespace
