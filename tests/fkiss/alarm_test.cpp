// The alarms on the virtual clock: ticks of the stand-in interval timer turned into ALARM events by
// the viewer's loop, the deadline order of the service, pseudo-random durations that repeat from
// run to run, a steady self-restarting alarm, and no burst after time spent in a popup.
#include <algorithm>
#include <set>
#include <string>

#include "fkiss/fkiss_fixture.h"
#include "pc98/dos/machine_calls.h"
#include "tick/timer_hook.h"
#include "run/run.h"

namespace {

using namespace fkiss_fixture;

class Alarms : public FkissTest {
 protected:
  // Runs the viewer for `ms` of machine time and quits.
  void RunViewerFor(int ms) {
    script.Key(ms, kKeyEsc).Play();
    ASSERT_NO_THROW(RunViewer());
    EXPECT_TRUE(script.Done());
  }
  static std::vector<double> IntervalsMs(const std::vector<uint64_t>& times) {
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back((times[i] - times[i - 1]) / 1000.0);
    return gaps;
  }
};

// Counts the milliseconds the timer interrupts bring to the program's tick handler, with the
// time of the interrupt that brought each; and the interrupts themselves.
struct TickWatch {
  static inline int delivered = 0, interrupts = 0;
  static inline std::vector<uint64_t> at, interruptsAt;
  static inline FarPtr program, wrapper;

  static void Hook() {
    delivered = interrupts = 0;
    at.clear();
    interruptsAt.clear();
    program = DosGetVect(0x08);
    wrapper = RegisterInterruptHandler([](Registers& r) {
      const uint64_t now = TheMachine().clock.NowMicros();
      ++interrupts;
      interruptsAt.push_back(now);
      const uint16_t before = TickCounter;
      DosSetVect(0x08, program);
      Int86(0x08, r);
      DosSetVect(0x08, wrapper);
      for (uint16_t ms = static_cast<uint16_t>(TickCounter - before); ms > 0; --ms) {
        ++delivered;
        at.push_back(now);
      }
    });
    DosSetVect(0x08, wrapper);
  }
};

// Alarm 9, due every millisecond, keeps the tick's period at 1 ms: every millisecond comes with an
// interrupt of its own.
TEST_F(Alarms, ATimerFiresOnTheServiceThatConsumesItsLastTickNeverBefore) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() timer(3,500) timer(9,1)", "alarm(3) nop()", "alarm(9) timer(9,1)"}));
  TickWatch::Hook();
  static int deliveredAtAlarm = -1, leftAtAlarm = -1;
  static uint64_t alarmAt = 0;
  FkissRaiseObserver = [](uint16_t e, uint16_t a) {
    if (e != kEventAlarm || a != 3) return;
    deliveredAtAlarm = TickWatch::delivered;
    leftAtAlarm = TickCounter;
    alarmAt = TheMachine().clock.NowMicros();
  };
  RunViewerFor(800);
  ASSERT_GE(deliveredAtAlarm, 500) << "not before the 500th tick";
  EXPECT_EQ(deliveredAtAlarm - leftAtAlarm, 500) << "it consumed exactly 500 ticks";
  EXPECT_LE(alarmAt - TickWatch::at[499], 1000u) << "and fired within a tick of the 500th";
  EXPECT_GT(alarmAt, TickWatch::at[498]);
}

TEST_F(Alarms, RandomTimersStayInRangeAndRepeatFromRunToRun) {
  std::vector<double> runs[2];
  for (auto& gaps : runs) {
    ASSERT_NO_FATAL_FAILURE(Load({"begin() randomtimer(1,100,50)", "alarm(1) randomtimer(1,100,50)"}));
    RecordTimedEvents();
    InputScript quit;
    quit.Key(3000, kKeyEsc).Play();
    ASSERT_NO_THROW(RunViewer());
    gaps = IntervalsMs(TimesOf(kEventAlarm, 1));
  }
  ASSERT_GE(runs[0].size(), 15u);
  std::set<int> distinct;
  for (double gap : runs[0]) {
    EXPECT_GE(gap, 99.9);
    EXPECT_LE(gap, 149 * 1.0002 + 1.0) << "the range is 0 to 49 beyond the base";
    distinct.insert(static_cast<int>(gap));
  }
  EXPECT_GE(distinct.size(), 8u) << "the durations vary";
  EXPECT_EQ(runs[0], runs[1]) << "seeded from the DOS clock, which starts at a fixed date headless";
}

TEST_F(Alarms, TheServiceAdvancesToTheNearestDeadlineOnly) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() timer(1,5) timer(0,8) timer(4,20) timer(2,20)", "alarm(0) nop()",
                                "alarm(1) nop()", "alarm(2) timer(4,0)", "alarm(4) nop()"}));
  FkissRaise(kEventBegin, 0);
  RecordTimedEvents();
  auto alarms = [] {
    std::vector<uint16_t> fired;
    for (const Timed& t : timedEvents) fired.push_back(t.argument);
    timedEvents.clear();
    return fired;
  };
  TickCounter = 10;
  FkissServiceTimers();
  EXPECT_EQ(alarms(), std::vector<uint16_t>{1});
  EXPECT_EQ(TickCounter, 5);
  FkissServiceTimers();
  EXPECT_EQ(alarms(), std::vector<uint16_t>{0});
  EXPECT_EQ(TickCounter, 2);
  // Alarms 2 and 4 run out together: 2 first, and its handler stops 4, which then does not fire.
  TickCounter = 12;
  FkissServiceTimers();
  EXPECT_EQ(alarms(), std::vector<uint16_t>{2});
  EXPECT_EQ(AlarmTable[4], kAlarmIdle);
  // A backlog beyond 30 seconds that is left after the service is cut.
  AlarmTable[0] = 5;
  TickCounter = 40000;
  FkissServiceTimers();
  EXPECT_EQ(TickCounter, 30000);
}

// Above level 1 the alarms run to 511: those beyond level 1's 254 count and fire as the others do,
// in the order of their deadlines, and the tick's period reaches each of them.
TEST_F(Alarms, AlarmsBeyond254FireAtTheirDeadlinesAboveLevel1) {
  for (const char* level : {"2", "4"}) {
    ASSERT_NO_FATAL_FAILURE(Load({"begin() timer(511,300) timer(300,120) timer(254,200)", "alarm(511) debug(\"511\")",
                                  "alarm(300) debug(\"300\") timer(400,30)", "alarm(400) debug(\"400\")",
                                  "alarm(254) debug(\"254\")"},
                                 kViewerFlagsAtStart, AtLevel(level)));
    TickWatch::Hook();
    RecordTimedEvents();
    const size_t before = Out().size();
    RunViewerFor(600);
    EXPECT_EQ(Out().substr(before), "300\n400\n254\n511\n") << "level " << level;
    const uint64_t begun = TimesOf(kEventBegin, 0).at(0);
    for (auto [alarm, ms] : {std::pair{300, 120}, {400, 150}, {254, 200}, {511, 300}}) {
      const std::vector<uint64_t> times = TimesOf(kEventAlarm, static_cast<uint16_t>(alarm));
      ASSERT_EQ(times.size(), 1u) << "level " << level << ", alarm " << alarm;
      EXPECT_NEAR((times[0] - begun) / 1000.0, ms, 1.5) << "level " << level << ", alarm " << alarm;
    }
    EXPECT_LE(TickWatch::interrupts, 60) << "the tick's period still reaches to the nearest deadline";
  }
}

TEST_F(Alarms, ASelfRestartingAlarmKeepsASteadyPeriod) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() timer(0,10)", "alarm(0) timer(0,10) altmap(#0)"}));
  RecordTimedEvents();
  RunViewerFor(1000);
  const std::vector<uint64_t> times = TimesOf(kEventAlarm, 0);
  ASSERT_GE(times.size(), 98u);
  EXPECT_LE(times.size(), 100u);
  for (double gap : IntervalsMs(times)) {
    EXPECT_GE(gap, 9.5);
    EXPECT_LE(gap, 10.5);
  }
  // The mean period is ten ticks of 2458 clocks at 2.4576 MHz.
  EXPECT_NEAR((times.back() - times.front()) / 1000.0 / (times.size() - 1), 10.0016, 0.01);
}

// With no alarm counting the tick rests (the counter stops), so an idle viewer is not woken for
// it; the first alarm set wakes it, and that alarm counts its full time from then.
TEST_F(Alarms, TheTickRestsWhileNoAlarmCountsAndWakesForTheFirstOneSet) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() timer(1,50)", "alarm(1) nop()", "set(1) timer(2,100)", "alarm(2) nop()"}));
  TickWatch::Hook();
  RecordTimedEvents();
  static uint64_t deadlineWhileIdle = 0;
  script.After(300, [] { deadlineWhileIdle = NextDeadlineMicros(); });
  script.Key(0, '1').Key(300, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  EXPECT_EQ(deadlineWhileIdle, kNoDeadline);
  const uint64_t firstAlarm = TimesOf(kEventAlarm, 1).at(0);
  const uint64_t switched = TimesOf(kEventSet, 1).at(0);
  int idleTicks = 0;
  for (uint64_t t : TickWatch::at) idleTicks += t > firstAlarm + 1000 && t < switched;
  EXPECT_EQ(idleTicks, 0);
  const uint64_t secondAlarm = TimesOf(kEventAlarm, 2).at(0);
  EXPECT_GE(secondAlarm - switched, 100'000u);
  EXPECT_LE(secondAlarm - switched, 101'000u);
}

// The tick's period reaches as far as the nearest deadline, within counter 0's 16 bits, and ends on
// the millisecond grid: the alarms run out at the same moment as with one interrupt a millisecond,
// which alarm 9 restarting itself every millisecond forces. Alarm 2 lies far beyond the counter's
// range; alarm 4 is set by a press at 300 ms, far sooner than the period then counting.
TEST_F(Alarms, TheAlarmsFireOnTheSameTickWhateverThePeriod) {
  struct Run {
    std::vector<uint64_t> alarms[5];
    uint64_t pressed = 0;
    int interrupts = 0;
    uint64_t longestGap = 0;
  };
  auto run = [this](bool clock8Mhz, int companionMs) {
    Run r;
    // Each run starts as the program does, the pointer where the viewer puts it.
    TimerHookRemove();
    ResetProgramGlobals();
    Profile profile;
    profile.clock8Mhz = clock8Mhz;
    const std::string companion = companionMs ? " timer(9," + std::to_string(companionMs) + ")" : "";
    Load({"begin() timer(0,1000) timer(1,37) timer(2,5000)" + companion, "alarm(0) nop()", "alarm(1) timer(1,37)",
          "alarm(2) nop()", "press(#2) timer(4,5)", "alarm(4) nop()", "alarm(9)" + companion},
         kViewerFlagsAtStart, profile);
    if (HasFatalFailure()) return r;
    TickWatch::Hook();
    RecordTimedEvents();
    InputScript input;
    input.Move(50, kCel4X - kPointerX, kCel4Y - kPointerY).Buttons(250, true, false).Buttons(50, false, false);
    input.Key(4900, kKeyEsc).Play();
    EXPECT_NO_THROW(RunViewer());
    for (int a = 0; a < 5; ++a) r.alarms[a] = TimesOf(kEventAlarm, static_cast<uint16_t>(a));
    for (const Timed& t : timedEvents)
      if (t.event == kEventPress && !r.pressed) r.pressed = t.micros;
    r.interrupts = TickWatch::interrupts;
    for (size_t i = 1; i < TickWatch::interruptsAt.size(); ++i)
      r.longestGap = std::max(r.longestGap, TickWatch::interruptsAt[i] - TickWatch::interruptsAt[i - 1]);
    return r;
  };
  for (bool clock8Mhz : {false, true}) {
    const Run everyMs = run(clock8Mhz, 1);
    ASSERT_GE(everyMs.interrupts, 5000) << "the reference has an interrupt every millisecond";
    ASSERT_EQ(everyMs.alarms[2].size(), 1u);
    ASSERT_EQ(everyMs.alarms[4].size(), 1u);
    for (int companionMs : {0, 3, 7, 40}) {
      const Run r = run(clock8Mhz, companionMs);
      const std::string row = std::string(clock8Mhz ? "8 MHz" : "5 MHz") + ", beside " + std::to_string(companionMs);
      for (int a = 0; a < 5; ++a) EXPECT_EQ(r.alarms[a], everyMs.alarms[a]) << row << ": alarm " << a;
      EXPECT_EQ(r.pressed, everyMs.pressed) << row;
      // 65536 input clocks at most between two interrupts.
      EXPECT_LE(r.longestGap, clock8Mhz ? 32'900u : 26'800u) << row;
      if (companionMs == 0) {
        EXPECT_LE(r.interrupts, 5300 / 10) << row << ": a tenth of the interrupts at most";
        EXPECT_GE(r.longestGap, 20'000u) << row;
        ASSERT_EQ(r.alarms[4].size(), 1u) << row;
        EXPECT_GE(r.alarms[4][0] - r.pressed, 4'000u) << row;
        EXPECT_LE(r.alarms[4][0] - r.pressed, 6'100u) << row << ": the press shortened the period";
      }
    }
  }
}

// TIMER and RANDOMTIMER in a handler: the durations they set, with the alarm base of an ALARM
// handler added on whichever alarm they set, and the cases that stop the alarm instead. Alarm 2
// counts 999 before the handler runs, so that a stop shows.
struct AlarmActionCase {
  const char* what;
  std::string line;
  int16_t dispatchedAt;  // what alarm 1 holds when its ALARM is raised; kAlarmIdle raises BEGIN instead
  int16_t alarm1, alarm2;  // afterwards
};

void PrintTo(const AlarmActionCase& c, std::ostream* os) { *os << c.what; }

class AlarmActions : public Alarms, public ::testing::WithParamInterface<AlarmActionCase> {};

TEST_P(AlarmActions, SetTheDurationPlusTheAlarmBase) {
  const AlarmActionCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load({c.line, "alarm(2) nop()"}));
  AlarmTable[2] = 999;
  if (c.dispatchedAt == kAlarmIdle) {
    FkissRaise(kEventBegin, 0);
  } else {
    AlarmTable[1] = c.dispatchedAt;
    FkissRaise(kEventAlarm, 1);
  }
  EXPECT_EQ(AlarmTable[1], c.alarm1) << c.what;
  EXPECT_EQ(AlarmTable[2], c.alarm2) << c.what;
}

constexpr int16_t kIdle = kAlarmIdle;

INSTANTIATE_TEST_SUITE_P(
    Actions, AlarmActions,
    ::testing::Values(
        AlarmActionCase{"run out at exactly 0: the base is 0", "alarm(1) timer(2,100)", 0, kIdle, 100},
        AlarmActionCase{"re-armed to 7 before it fired: TIMER adds 7", "alarm(1) timer(2,100)", 7, kIdle, 107},
        AlarmActionCase{"on the dispatched alarm itself", "alarm(1) timer(1,10)", 7, 17, 999},
        AlarmActionCase{"RANDOMTIMER of range 0 sets exactly its base, plus the alarm base",
                        "alarm(1) randomtimer(2,100,0)", 7, kIdle, 107},
        AlarmActionCase{"RANDOMTIMER of base 0 and range 0 stops the alarm", "alarm(1) randomtimer(2,0,0)", 7, kIdle,
                        kIdle},
        AlarmActionCase{"RANDOMTIMER of base 0 stops it whatever its range", "alarm(1) randomtimer(2,0,50)", 7, kIdle,
                        kIdle},
        AlarmActionCase{"TIMER of 0 stops it, whatever the alarm base", "alarm(1) timer(2,0)", 7, kIdle, kIdle},
        AlarmActionCase{"outside an ALARM handler there is no base", "begin() randomtimer(2,100,0)", kIdle, kIdle,
                        100}));

// Alarms 0 and 1 run out together; alarm 0's handler re-arms alarm 1, which still fires in the
// same call, with the re-armed count as its base.
TEST_F(Alarms, AnAlarmReArmedEarlierInTheListFiresWithItsCountAsBase) {
  ASSERT_NO_FATAL_FAILURE(
      Load({"begin() timer(0,5) timer(1,5)", "alarm(0) timer(1,30)", "alarm(1) timer(2,100)", "alarm(2) nop()"}));
  FkissRaise(kEventBegin, 0);
  RecordTimedEvents();
  TickCounter = 5;
  FkissServiceTimers();
  std::vector<uint16_t> fired;
  for (const Timed& t : timedEvents) fired.push_back(t.argument);
  EXPECT_EQ(fired, (std::vector<uint16_t>{0, 1}));
  EXPECT_EQ(AlarmTable[1], kAlarmIdle);
  EXPECT_EQ(AlarmTable[2], 130);
  EXPECT_EQ(TickCounter, 0);
}

// Alarm 5 asks to run a command at 200 ms; the question stays open for two seconds before it is
// refused. No alarm runs meanwhile, and none of the time in it is made up afterwards.
TEST_F(Alarms, TimeSpentInAPopupFiresNoBurstAfterwards) {
  ASSERT_NO_FATAL_FAILURE(
      Load({"begin() timer(0,10) timer(5,205)", "alarm(0) timer(0,10)", "alarm(5) shell(\"ECHO HI\")"}));
  RecordTimedEvents();
  script.After(2200, [] { TheMachine().busMouse.SetMouseButtons(false, true); });
  script.Buttons(50, false, false).Key(500, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  const uint64_t asked = TimesOf(kEventAlarm, 5).at(0);
  const std::vector<uint64_t> times = TimesOf(kEventAlarm, 0);
  std::vector<uint64_t> afterwards;
  for (uint64_t t : times)
    if (t > asked) afterwards.push_back(t);
  ASSERT_GE(afterwards.size(), 20u);
  EXPECT_GE(afterwards[0], asked + 2'000'000) << "nothing fired while the question was open";
  for (double gap : IntervalsMs(afterwards)) EXPECT_GE(gap, 9.5) << "no burst";
  EXPECT_EQ(Out().find("ECHO HI"), std::string::npos) << "refused, so not run";
}

}  // namespace
