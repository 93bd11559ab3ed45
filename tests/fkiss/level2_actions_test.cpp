// The actions of levels 2 and 2.1 as the viewer runs them: the version handlers after BEGIN, the
// conditional timers in each state of their condition, setfix, notify on the screen and the
// console, and music, which is not played.
#include "fkiss/fkiss_fixture.h"
#include "popup/window.h"

namespace {

using namespace fkiss_fixture;

struct VersionCase {
  const char* level;
  std::string out;  // the handlers' lines, in the order they ran
};

class VersionTable : public FkissTest, public ::testing::WithParamInterface<VersionCase> {};

// version(n) runs after BEGIN for each code up to the level's, lowest first; 4 names level 3, 5
// level 4, the default.
TEST_P(VersionTable, RunsTheLevelsHandlersAfterBegin) {
  const VersionCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load({"version(4) debug(\"v4\")", "version(3) debug(\"v3\")", "version(0) debug(\"v0\")",
                                "version(2) debug(\"v2\")", "begin() debug(\"begin\")", "set(0) debug(\"set\")",
                                "version(1) debug(\"v1\")", "version(5) debug(\"v5\")"},
                               kViewerFlagsAtStart, AtLevel(c.level)));
  TheMachine().console.ClearOutput();
  script.Key(50, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  EXPECT_EQ(Out().substr(0, c.out.size()), c.out);
}

INSTANTIATE_TEST_SUITE_P(Levels, VersionTable,
                         ::testing::Values(VersionCase{"1", "begin\nset\n"}, VersionCase{"2", "begin\nv0\nv1\nv2\nset\n"},
                                           VersionCase{"2.1", "begin\nv0\nv1\nv2\nv3\nset\n"},
                                           VersionCase{"3", "begin\nv0\nv1\nv2\nv3\nv4\nset\n"},
                                           VersionCase{"4", "begin\nv0\nv1\nv2\nv3\nv4\nv5\nset\n"},
                                           VersionCase{nullptr, "begin\nv0\nv1\nv2\nv3\nv4\nv5\nset\n"}));

struct TimerCase {
  const char* what;
  std::vector<std::string> lines;  // BEGIN's handler decides; alarm 5 is the one looked at
  int16_t fixOfObject2;            // object #2's fix value before the layout
  int16_t alarm5;                  // alarm 5's count after BEGIN, or kAlarmIdle
};

void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.what; }

class ConditionalTimerTable : public FkissTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(ConditionalTimerTable, SetsTheAlarmOnlyWhenTheConditionHolds) {
  const TimerCase& c = GetParam();
  std::vector<std::string> lines = c.lines;
  lines.push_back("alarm(5) nop()");
  ASSERT_NO_FATAL_FAILURE(Load(lines));
  ObjectTable[3].fix = c.fixOfObject2;
  LayoutAndShow();
  EXPECT_EQ(AlarmTable[5], c.alarm5);
}

// Cels: 1 B0 (#0), 2 B1 (#1, views 0 and 1), 3 B2 (#1, views 0 and 2), 4 B3 (#2), 5 B1 (#3).
INSTANTIATE_TEST_SUITE_P(
    States, ConditionalTimerTable,
    ::testing::Values(
        TimerCase{"iffixed on a fixed object sets the alarm", {"begin() iffixed(#2,5,100)"}, 2, 100},
        TimerCase{"iffixed on a free object does not", {"begin() iffixed(#2,5,100)"}, 0, kAlarmIdle},
        TimerCase{"ifnotfixed on a free object sets it", {"begin() ifnotfixed(#2,5,100)"}, 0, 100},
        TimerCase{"ifnotfixed on a fixed object does not", {"begin() ifnotfixed(#2,5,100)"}, 3, kAlarmIdle},
        TimerCase{"iffixed with duration 0 on a fixed object stops the alarm, as timer does",
                  {"begin() timer(5,300) iffixed(#2,5,0)"}, 2, kAlarmIdle},
        TimerCase{"iffixed with duration 0 on a free object leaves it running",
                  {"begin() timer(5,300) iffixed(#2,5,0)"}, 0, 300},
        TimerCase{"setfix 0 frees a fixed object", {"begin() setfix(#2,0) iffixed(#2,5,100)"}, 2, kAlarmIdle},
        TimerCase{"setfix fixes a free object", {"begin() setfix(#2,4) iffixed(#2,5,100)"}, 0, 100},
        TimerCase{"ifmapped on a shown cel sets it", {"begin() ifmapped(#0,5,100)"}, 0, 100},
        TimerCase{"ifmapped on an unmapped cel does not", {"begin() unmap(#0) ifmapped(#0,5,100)"}, 0, kAlarmIdle},
        TimerCase{"ifnotmapped on an unmapped cel sets it", {"begin() unmap(#0) ifnotmapped(#0,5,100)"}, 0, 100},
        TimerCase{"ifnotmapped on a shown cel does not", {"begin() ifnotmapped(#0,5,100)"}, 0, kAlarmIdle},
        TimerCase{"ifmapped on an object with one cel of two shown sets it",
                  {"begin() unmap(\"b2.cel\") ifmapped(#1,5,100)"}, 0, 100},
        TimerCase{"ifnotmapped on an object with one cel of two shown does not",
                  {"begin() unmap(\"b2.cel\") ifnotmapped(#1,5,100)"}, 0, kAlarmIdle},
        TimerCase{"ifnotmapped on a name all of whose cels are hidden sets it",
                  {"begin() unmap(\"b1.cel\") ifnotmapped(\"b1.cel\",5,100)"}, 0, 100},
        TimerCase{"ifmoved on an object where the configuration put it does not", {"begin() ifmoved(#2,5,100)"}, 0,
                  kAlarmIdle},
        TimerCase{"ifmoved on a moved object sets it", {"begin() move(#2,5,0) ifmoved(#2,5,100)"}, 0, 100},
        TimerCase{"ifnotmoved on a moved object does not", {"begin() move(#2,0,-3) ifnotmoved(#2,5,100)"}, 0,
                  kAlarmIdle},
        TimerCase{"ifnotmoved on an object moved away and back sets it",
                  {"begin() move(#2,5,0) move(#2,-5,0) ifnotmoved(#2,5,100)"}, 0, 100},
        TimerCase{"ifmoved on an object placed by movebyx elsewhere sets it",
                  {"begin() movebyy(#2,#0,0) ifmoved(#2,5,100)"}, 0, 100}));

// Inside an ALARM handler a conditional timer adds the alarm base, as TIMER does.
TEST_F(FkissTest, AConditionalTimerInAnAlarmHandlerAddsTheAlarmBase) {
  ASSERT_NO_FATAL_FAILURE(Load({"alarm(3) ifnotfixed(#2,5,100)", "alarm(5) nop()"}));
  AlarmTable[3] = -7;
  FkissRaise(kEventAlarm, 3);
  EXPECT_EQ(AlarmTable[5], 93);
}

// Freeing a fixed object raises UNFIX for it; setting a fix value or freeing a free one does not.
TEST_F(FkissTest, SetfixRaisesUnfixWhenItFreesAFixedObject) {
  ASSERT_NO_FATAL_FAILURE(Load({"press(#0) setfix(#2,0) setfix(#1,0) setfix(#3,2)", "unfix(#2) debug(\"unfix 2\")",
                                "unfix(#1) debug(\"unfix 1\")", "unfix(#3) debug(\"unfix 3\")"}));
  ObjectTable[3].fix = 3;
  ObjectTable[3].catchCount = 1;
  TheMachine().console.ClearOutput();
  FkissRaise(kEventPress, 1);
  EXPECT_EQ(Out(), "unfix 2\n");
  EXPECT_EQ(ObjectTable[3].fix, 0);
  EXPECT_EQ(ObjectTable[3].catchCount, 0);
  EXPECT_EQ(ObjectTable[4].fix, 2);
}

// An alarm that gives the object being dragged a fix value cuts the drag off: it stays where it
// was then, and its drop is a fixed one.
TEST_F(FkissTest, SetfixDuringADragCutsItOff) {
  ASSERT_NO_FATAL_FAILURE(Load({"press(#2) timer(1,200)", "alarm(1) setfix(#2,5)", "drop(#2) debug(\"drop\")",
                                "fixdrop(#2) debug(\"fixdrop\")", "release(#2) debug(\"release\")"}));
  int16_t xAtAlarm = 0;
  script.Move(50, kCel4X - kPointerX, kCel4Y - kPointerY).Buttons(100, true, false);
  script.Move(50, 10, 0).After(400, [&] { xAtAlarm = ObjectTable[3].x[0]; }).Move(50, 30, 0);
  script.Buttons(100, false, false).Key(100, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  EXPECT_EQ(xAtAlarm, 96 + 200 + 10) << "the first step moved it";
  EXPECT_EQ(ObjectTable[3].x[0], 96 + 200 + 10) << "the step after the alarm did not";
  EXPECT_NE(Out().find("drop\nfixdrop\nrelease\n"), std::string::npos) << Out();
  EXPECT_EQ(ObjectTable[3].fix, 5);
}

// notify writes its text on the console and shows it in a message window until a click; the
// handler goes on once the window is closed.
TEST_F(FkissTest, NotifyShowsTheTextOnTheScreenAndTheConsole) {
  ASSERT_NO_FATAL_FAILURE(Load({"press(#2) notify(\"Hello there\") debug(\"closed\")"}));
  bool openWhileWaiting = false;
  std::string outWhileWaiting;
  script.Move(50, kCel4X - kPointerX, kCel4Y - kPointerY).Buttons(100, true, false).Buttons(50, false, false);
  script.After(200, [&] {
    openWhileWaiting = WindowSave.x2 >= WindowSave.x1;
    outWhileWaiting = Out();
  });
  script.Buttons(50, true, false).Buttons(50, false, false).Key(100, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  EXPECT_TRUE(openWhileWaiting);
  EXPECT_NE(outWhileWaiting.find("Hello there\n"), std::string::npos) << outWhileWaiting;
  EXPECT_EQ(outWhileWaiting.find("closed"), std::string::npos) << "the handler waits for the window";
  EXPECT_NE(Out().find("Hello there\nclosed\n"), std::string::npos) << Out();
}

// No music is played; the first tune says so once, music("") stops nothing and says nothing.
TEST_F(FkissTest, MusicSaysOnceThatItIsNotPlayed) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() music(\"\") music(\"tune.mid\") music(\"other.mid\") debug(\"went on\")"}));
  TheMachine().console.ClearOutput();
  FkissRaise(kEventBegin, 0);
  EXPECT_EQ(Out(), "Music is not played: tune.mid\nwent on\n");
}

}  // namespace
