// The stand-in 8253 counter 0 through its ports: the rate at each clock family's input clock, the
// modes a program can set, the count latch, and IRQ 0 through the master controller's mask and
// end of interrupt, all on the virtual clock; and the program's 1 ms tick on each clock family.
#include <gtest/gtest.h>

#include "pc98/core/interval_timer.h"
#include "pc98/machine/machine.h"
#include <vector>

#include "fkiss/fkiss.h"
#include "fkiss/fkiss_tables.h"
#include "startup/options.h"
#include "support/program_harness.h"
#include "pc98/dos/machine_calls.h"
#include "tick/timer_hook.h"

namespace {

constexpr uint16_t kControl = 0x77, kCounter0 = 0x71, kPicCommand = 0x00, kPicMask = 0x02;
constexpr uint8_t kEoi = 0x20;

struct TimerBench {
  int interrupts = 0;
  bool endOfInterrupt = true;

  explicit TimerBench(bool clock8Mhz) {
    Profile p;
    p.clock8Mhz = clock8Mhz;
    Machine& m = FreshMachine(p);
    m.clock.quantumMicros = 10;
    DosSetVect(0x08, RegisterInterruptHandler([this](Registers&) {
      ++interrupts;
      if (endOfInterrupt) Out8(kPicCommand, kEoi);
    }));
  }
  static void Program(uint8_t control, uint16_t count) {
    Out8(kControl, control);
    Out8(kCounter0, static_cast<uint8_t>(count));
    Out8(kCounter0, static_cast<uint8_t>(count >> 8));
  }
  static void Unmask() { Out8(kPicMask, static_cast<uint8_t>(In8(kPicMask) & ~1)); }
  static void Mask() { Out8(kPicMask, static_cast<uint8_t>(In8(kPicMask) | 1)); }
  static void RunFor(uint64_t micros) {
    const uint64_t until = TheMachine().clock.NowMicros() + micros;
    while (TheMachine().clock.NowMicros() < until) MachineYield();
  }
};

// Interrupts in one second for a count: input clock / count, give or take the edge that falls on
// the second's boundary.
TEST(IntervalTimer, CountsAtTheInputClockOfEachClockFamily) {
  struct Row {
    bool clock8Mhz;
    uint16_t count;
    uint8_t control;
    int perSecond;
  };
  const Row rows[] = {
      {true, 1997, 0x36, 999},    // 1.9968 MHz: 1 ms within 0.02 %
      {false, 2458, 0x36, 999},   // 2.4576 MHz
      {false, 1997, 0x36, 1230},  // the 8 MHz family's divisor on the other clock runs fast
      {true, 19968, 0x34, 100},   // mode 2, 10 ms
      {false, 0x2458, 0x37, 999}, // BCD 2458 in mode 3
      {true, 0, 0x36, 30},        // 0 counts 65536
  };
  for (const Row& row : rows) {
    TimerBench bench(row.clock8Mhz);
    EXPECT_EQ(TheMachine().intervalTimer.InputHz(), row.clock8Mhz ? 1'996'800u : 2'457'600u);
    bench.Program(row.control, row.count);
    bench.Unmask();
    bench.RunFor(1'000'000);
    EXPECT_GE(bench.interrupts, row.perSecond - 1) << "count " << row.count;
    EXPECT_LE(bench.interrupts, row.perSecond + 1) << "count " << row.count;
  }
}

TEST(IntervalTimer, AMaskedLineRaisesNothingAndKeepsOneRequestForTheUnmask) {
  TimerBench bench(false);
  bench.Program(0x36, 2458);
  bench.RunFor(50'000);
  EXPECT_EQ(bench.interrupts, 0) << "IRQ 0 is masked at start";
  EXPECT_EQ(NextDeadlineMicros(), kNoDeadline) << "a masked timer is no deadline";
  bench.Unmask();
  MachineYield();
  EXPECT_EQ(bench.interrupts, 1) << "the edges while masked are one latched request";
  bench.RunFor(10'000);
  EXPECT_GE(bench.interrupts, 10);
  EXPECT_LE(bench.interrupts, 11);
  bench.Mask();
  const int before = bench.interrupts;
  bench.RunFor(10'000);
  MachineYield();
  EXPECT_EQ(bench.interrupts, before);
}

TEST(IntervalTimer, WithoutEndOfInterruptNoFurtherTickComes) {
  TimerBench bench(false);
  bench.endOfInterrupt = false;
  bench.Program(0x36, 2458);
  bench.Unmask();
  bench.RunFor(20'000);
  EXPECT_EQ(bench.interrupts, 1);
  Out8(kPicCommand, kEoi);
  bench.RunFor(2'000);
  EXPECT_EQ(bench.interrupts, 2) << "the request held meanwhile comes after the EOI, once";
}

TEST(IntervalTimer, TheDeadlineIsTheNextEdge) {
  TimerBench bench(true);
  bench.Program(0x34, 19968);  // 10 ms
  bench.Unmask();
  const uint64_t start = TheMachine().clock.NowMicros();
  const uint64_t deadline = NextDeadlineMicros();
  EXPECT_GT(deadline, start + 9'900);
  EXPECT_LE(deadline, start + 10'010);
  while (TheMachine().clock.NowMicros() < deadline) {
    MachineYield();
    if (TheMachine().clock.NowMicros() < deadline) {
      EXPECT_EQ(bench.interrupts, 0);
    }
  }
  MachineYield();
  EXPECT_EQ(bench.interrupts, 1);
  EXPECT_GT(NextDeadlineMicros(), deadline + 9'900);
}

TEST(IntervalTimer, OneShotModesInterruptOnceAndGateModesNever) {
  struct Row {
    uint8_t control;
    int interrupts;
  };
  for (const Row row : {Row{0x30, 1}, Row{0x38, 1}, Row{0x32, 0}, Row{0x3A, 0}}) {
    TimerBench bench(false);
    bench.Program(row.control, 2458);
    bench.Unmask();
    bench.RunFor(20'000);
    EXPECT_EQ(bench.interrupts, row.interrupts) << "control " << int{row.control};
  }
}

TEST(IntervalTimer, TheLatchHoldsTheCountUntilItIsRead) {
  TimerBench bench(false);
  bench.Program(0x34, 50000);  // mode 2, about 20 ms
  bench.RunFor(1'000);
  auto read = [] {
    const uint8_t low = In8(kCounter0);
    return static_cast<uint16_t>(low | In8(kCounter0) << 8);
  };
  const uint16_t running = read();
  EXPECT_LT(running, 50000);
  EXPECT_GT(running, 50000 - 2600);  // about 2458 clocks in 1 ms
  Out8(kControl, 0x00);  // latch counter 0
  bench.RunFor(1'000);
  const uint16_t held = read();
  bench.RunFor(1'000);
  const uint16_t after = read();
  EXPECT_LE(held, running);
  EXPECT_GE(held, running - 30) << "the latch took the count when it was latched, 1 ms before the read";
  EXPECT_LT(after, held - 4000) << "once read, the latch lets go: 2 ms later";
  // Low byte only: the count's low byte, each read afresh.
  Out8(kControl, 0x14);  // counter 0, low byte only, mode 2
  Out8(kCounter0, 200);
  bench.RunFor(20);
  EXPECT_LT(In8(kCounter0), 200);
  EXPECT_EQ(In8(kControl), 0xFF) << "the control word cannot be read";
}

TEST(IntervalTimer, AHostThatFellBehindGetsEveryTickOnePerYield) {
  TimerBench bench(false);
  bench.Program(0x36, 2458);
  bench.Unmask();
  MachineYield();
  const int before = bench.interrupts;
  TheMachine().clock.Advance(20'000);  // a 20 ms stall without a yield
  MachineYield();
  EXPECT_EQ(bench.interrupts, before + 1) << "no burst at one yield";
  EXPECT_EQ(NextDeadlineMicros(), TheMachine().clock.NowMicros()) << "the owed ticks are due now";
  for (int i = 0; i < 40; ++i) MachineYield();
  EXPECT_GE(bench.interrupts, before + 20);
  EXPECT_LE(bench.interrupts, before + 21);
}

// In modes 2 and 3 a count written while the counter counts leaves the period counting now alone
// and takes over at its end; a control word and a count start afresh one clock after the write.
TEST(IntervalTimer, ACountWrittenWhileCountingTakesOverAtTheEndOfThePeriod) {
  TimerBench bench(false);
  std::vector<uint64_t> at;
  DosSetVect(0x08, RegisterInterruptHandler([&at](Registers&) {
    at.push_back(TheMachine().clock.NowMicros());
    Out8(kPicCommand, kEoi);
  }));
  const uint64_t start = TheMachine().clock.NowMicros();
  bench.Program(0x34, 24576);  // mode 2, 10 ms
  bench.Unmask();
  bench.RunFor(3'000);
  Out8(kCounter0, static_cast<uint8_t>(4915));  // 2 ms, no control word
  Out8(kCounter0, static_cast<uint8_t>(4915 >> 8));
  bench.RunFor(12'000);
  ASSERT_GE(at.size(), 3u);
  EXPECT_NEAR(static_cast<double>(at[0] - start), 10'000, 20) << "the period counting goes on";
  EXPECT_NEAR(static_cast<double>(at[1] - at[0]), 2'000, 20) << "the new count from its end";
  EXPECT_NEAR(static_cast<double>(at[2] - at[1]), 2'000, 20);
  at.clear();
  const uint64_t rewritten = TheMachine().clock.NowMicros();
  bench.Program(0x34, 2458);  // 1 ms from now
  bench.RunFor(1'500);
  ASSERT_FALSE(at.empty());
  EXPECT_NEAR(static_cast<double>(at[0] - rewritten), 1'000, 110) << "a control word starts the count afresh";
}

// The program's own tick, as FKiSS installs it and as it wakes from a rest: 10000 ticks take
// 10 s of machine time within a tick on either clock family (the divisor 1997 at 1.9968 MHz,
// 2458 at 2.4576 MHz). The other family's divisor would be 2.3 s off either way.
TEST(ProgramTick, IsOneMillisecondOnEachClockFamily) {
  struct Row {
    bool clock8Mhz;
    bool afterRest;
    uint64_t micros;  // for 10000 periods
  };
  const Row rows[] = {
      {true, false, 10'001'002},
      {false, false, 10'001'628},
      {true, true, 10'001'002},
      {false, true, 10'001'628},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.clock8Mhz ? "8 MHz" : "5/10 MHz") + (row.afterRest ? ", after a rest" : ""));
    Profile p;
    p.clock8Mhz = row.clock8Mhz;
    FreshMachine(p);
    ViewerFlags = kViewerFlagsAtStart | kFlagFkissActive;
    TimerHookInstall();
    TimerRun();
    if (row.afterRest) {
      // No alarm counts: the tick rests. A long one then wakes it, with the longest period the
      // counter holds, whose interrupts bring that many milliseconds each.
      HighestAlarmNumber = 0;
      AlarmTable[0] = kAlarmIdle;
      TimerFollowAlarms();
      TimerBench::RunFor(50'000);
      EXPECT_EQ(TickCounter, 0) << "no tick while it rests";
      AlarmTable[0] = 30000;
      TimerFollowAlarms();
    }
    const uint64_t start = TheMachine().clock.NowMicros();
    while (TickCounter < 10000) MachineYield();
    const uint64_t elapsed = TheMachine().clock.NowMicros() - start;
    EXPECT_NEAR(static_cast<double>(elapsed), static_cast<double>(row.micros) * TickCounter / 10000, 1'000.0);
    TimerHookRemove();
  }
}

}  // namespace
