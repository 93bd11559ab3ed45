// The bus mouse interface: the latched counters and buttons it shows through port A, and IRQ 13 at
// its interrupt rate while started.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pc98/machine/machine.h"
#include "support/program_harness.h"
#include "pc98/dos/machine_calls.h"

namespace {

constexpr uint16_t kPortA = 0x7FD9, kPortC = 0x7FDD, kControl = 0x7FDF, kRate = 0xBFDB;

void StartMouse(uint8_t rate = 0) {
  Out8(kRate, rate);
  for (uint8_t v : {0x0F, 0x08, 0x93}) Out8(kControl, v);
}

struct Reading {
  int dx, dy;
  uint8_t buttons;
};

// One latch cycle, as a mouse handler makes it.
Reading ReadLatched() {
  auto nibble = [](uint8_t select) {
    Out8(kPortC, select);
    return In8(kPortA) & 0x0F;
  };
  Reading r;
  r.dx = static_cast<int8_t>(nibble(0x80) | nibble(0xA0) << 4);
  r.dy = static_cast<int8_t>(nibble(0xC0) | nibble(0xE0) << 4);
  r.buttons = In8(kPortA) & 0xF0;
  Out8(kPortC, 0x00);
  return r;
}

// The slave controller's request register, line 13; the slave lines stay masked, so a request stays.
bool Irq13Requested() { return In8(0x08) & 0x20; }

void AdvanceAndYield(uint64_t micros) {
  TheMachine().clock.Advance(micros);
  MachineYield();
}

// Yields, one quantum of machine time each, until the clock reaches `micros`.
void YieldUntil(uint64_t micros) {
  while (TheMachine().clock.NowMicros() < micros) MachineYield();
}

struct Interrupt {
  uint64_t micros;
  Reading reading;
};

// A mouse handler on IRQ 13, as a program installs it: each interrupt is recorded with the machine
// time it came at and what one latch cycle read.
const std::vector<Interrupt>& RecordInterrupts() {
  static std::vector<Interrupt> interrupts;
  interrupts.clear();
  DosSetVect(0x15, RegisterInterruptHandler([](Registers&) {
               interrupts.push_back({TheMachine().clock.NowMicros(), ReadLatched()});
               Out8(0x08, 0x20);
               Out8(0x00, 0x20);
             }));
  Out8(0x0A, In8(0x0A) & 0xDF);
  return interrupts;
}

}  // namespace

TEST(BusMouse, LatchShowsMovementAsSignedNibbles) {
  struct Case {
    int dx, dy;
  };
  for (Case c : {Case{5, -3}, Case{-128, 127}, Case{-1, 1}, Case{0x10, -0x10}, Case{0, -128}}) {
    FreshMachine();
    StartMouse();
    TheMachine().busMouse.MoveMouse(c.dx, c.dy);
    Reading r = ReadLatched();
    EXPECT_EQ(r.dx, c.dx) << c.dx << "," << c.dy;
    EXPECT_EQ(r.dy, c.dy) << c.dx << "," << c.dy;
    Reading after = ReadLatched();
    EXPECT_EQ(after.dx, 0) << "the release takes the read amount off the counters";
    EXPECT_EQ(after.dy, 0);
  }
}

TEST(BusMouse, FastMovementSaturatesEachLatchAndKeepsTheRest) {
  FreshMachine();
  StartMouse();
  TheMachine().busMouse.MoveMouse(300, -200);
  std::vector<std::pair<int, int>> seen;
  for (int i = 0; i < 4; ++i) {
    Reading r = ReadLatched();
    seen.emplace_back(r.dx, r.dy);
  }
  std::vector<std::pair<int, int>> expected = {{127, -128}, {127, -72}, {46, 0}, {0, 0}};
  EXPECT_EQ(seen, expected);
}

TEST(BusMouse, LatchHoldsWhileMovementGoesOn) {
  FreshMachine();
  StartMouse();
  BusMouse& mouse = TheMachine().busMouse;
  mouse.MoveMouse(10, 0);
  Out8(kPortC, 0x80);
  mouse.MoveMouse(20, 0);
  EXPECT_EQ(In8(kPortA) & 0x0F, 10);
  Out8(kPortC, 0x00);
  EXPECT_EQ(ReadLatched().dx, 20);
}

TEST(BusMouse, ButtonsReadAsClearBits) {
  struct Case {
    bool left, right;
    uint8_t bits;
  };
  for (Case c : {Case{false, false, 0xF0}, Case{true, false, 0x70}, Case{false, true, 0xD0},
                 Case{true, true, 0x50}}) {
    FreshMachine();
    StartMouse();
    TheMachine().busMouse.SetMouseButtons(c.left, c.right);
    EXPECT_EQ(In8(kPortA) & 0xF0, c.bits) << c.left << c.right;
  }
}

TEST(BusMouse, StartingForgetsEarlierMovement) {
  FreshMachine();
  TheMachine().busMouse.MoveMouse(40, 40);
  StartMouse();
  Reading r = ReadLatched();
  EXPECT_EQ(r.dx, 0);
  EXPECT_EQ(r.dy, 0);
}

TEST(BusMouse, RaisesIrq13OncePeriodPassesWithSomethingToReport) {
  struct Case {
    const char* what;
    bool started, move, press, interruptOff;
    bool raised;
  };
  for (Case c : {Case{"movement", true, true, false, false, true},
                 Case{"button press", true, false, true, false, true},
                 Case{"nothing to report", true, false, false, false, false},
                 Case{"not started", false, true, true, false, false},
                 Case{"interrupt off (0x09)", true, true, true, true, false}}) {
    FreshMachine();
    if (c.started) StartMouse();
    if (c.interruptOff) Out8(kControl, 0x09);
    BusMouse& mouse = TheMachine().busMouse;
    if (c.move) mouse.MoveMouse(3, 0);
    if (c.press) mouse.SetMouseButtons(true, false);
    AdvanceAndYield(mouse.PeriodMicros() / 2);
    EXPECT_FALSE(Irq13Requested()) << c.what << ": before the period is over";
    // A front-end may sleep until then; with nothing that will be raised, until more input.
    const uint64_t deadline = NextDeadlineMicros(), now = TheMachine().clock.NowMicros();
    if (c.raised) {
      EXPECT_GT(deadline, now) << c.what;
      EXPECT_LE(deadline, now + mouse.PeriodMicros()) << c.what;
    } else {
      EXPECT_EQ(deadline, kNoDeadline) << c.what;
    }
    AdvanceAndYield(mouse.PeriodMicros());
    EXPECT_EQ(Irq13Requested(), c.raised) << c.what;
  }
}

TEST(BusMouse, RatePortSetsThePeriod) {
  struct Case {
    uint8_t rate;
    uint64_t periodMicros;
  };
  for (Case c : {Case{0, 8333}, Case{1, 16667}, Case{2, 33333}, Case{3, 66667}}) {
    Machine& m = FreshMachine();
    StartMouse(c.rate);
    m.busMouse.MoveMouse(1, 1);
    uint64_t start = m.clock.NowMicros();
    while (!Irq13Requested() && m.clock.NowMicros() - start < 1000000) MachineYield();
    uint64_t elapsed = m.clock.NowMicros() - start;
    EXPECT_GE(elapsed, c.periodMicros) << int{c.rate};
    EXPECT_LT(elapsed, c.periodMicros + m.clock.quantumMicros) << int{c.rate};
  }
}

TEST(BusMouse, HandlerSeesEachPeriodsMovementAndAReportedButtonOnlyOnce) {
  Machine& m = FreshMachine();
  const std::vector<Interrupt>& interrupts = RecordInterrupts();
  StartMouse();
  uint32_t period = m.busMouse.PeriodMicros();
  m.busMouse.MoveMouse(4, -2);
  AdvanceAndYield(period);
  m.busMouse.SetMouseButtons(false, true);
  AdvanceAndYield(period);
  AdvanceAndYield(period);  // nothing new: no interrupt
  m.busMouse.MoveMouse(-7, 0);
  AdvanceAndYield(period);
  ASSERT_EQ(interrupts.size(), 3u);
  EXPECT_EQ(interrupts[0].reading.dx, 4);
  EXPECT_EQ(interrupts[0].reading.dy, -2);
  EXPECT_EQ(interrupts[0].reading.buttons, 0xF0);
  EXPECT_EQ(interrupts[1].reading.dx, 0);
  EXPECT_EQ(interrupts[1].reading.buttons, 0xD0);
  EXPECT_EQ(interrupts[2].reading.dx, -7);
  EXPECT_EQ(interrupts[2].reading.buttons, 0xD0);
}

TEST(BusMouse, TheDeadlineItNamesIsWhenItRaisesIrq13) {
  Machine& m = FreshMachine();
  const std::vector<Interrupt>& interrupts = RecordInterrupts();
  StartMouse(1);
  AdvanceAndYield(100'000);
  m.busMouse.MoveMouse(0, -2);
  EXPECT_LE(NextDeadlineMicros(), m.clock.NowMicros()) << "a period has passed: due at once";
  MachineYield();
  ASSERT_EQ(interrupts.size(), 1u);
  m.busMouse.MoveMouse(0, -2);
  const uint64_t deadline = NextDeadlineMicros();
  ASSERT_NE(deadline, kNoDeadline);
  ASSERT_GT(deadline, m.clock.NowMicros());
  AdvanceAndYield(deadline - m.clock.NowMicros() - m.clock.quantumMicros - 1);
  EXPECT_EQ(interrupts.size(), 1u);
  AdvanceAndYield(1);
  EXPECT_EQ(interrupts.size(), 2u);
}

// The interface's ticks that find nothing to report raise nothing; the one that reports news comes
// at the first yield a whole period after the last interrupt (or the start), not on a grid kept
// running by yields that had nothing to report.
TEST(BusMouse, NewsComesAtTheFirstYieldThePeriodAllows) {
  struct Case {
    const char* what;
    uint8_t rate;
    uint64_t quietMicros;      // from the start, a yield every quantum and nothing to report
    uint64_t sinceLastMicros;  // then a movement's interrupt, and this long before the next one
  };
  for (Case c : {Case{"after a quiet while, at once", 0, 86'300, 0},
                 Case{"after a quiet while, at once (15 a second)", 3, 703'000, 0},
                 Case{"soon after an interrupt: a period after it", 0, 86'300, 2'000},
                 Case{"soon after an interrupt: a period after it (30 a second)", 2, 86'300, 2'000},
                 Case{"more than a period after an interrupt: at once", 0, 86'300, 9'000}}) {
    Machine& m = FreshMachine();
    const std::vector<Interrupt>& interrupts = RecordInterrupts();
    StartMouse(c.rate);
    const uint64_t period = m.busMouse.PeriodMicros(), quantum = m.clock.quantumMicros;
    YieldUntil(c.quietMicros);
    ASSERT_TRUE(interrupts.empty()) << c.what;
    m.busMouse.MoveMouse(5, 0);
    const uint64_t moved = m.clock.NowMicros();
    MachineYield();
    ASSERT_EQ(interrupts.size(), 1u) << c.what;
    EXPECT_EQ(interrupts[0].micros, moved + quantum) << c.what;
    EXPECT_EQ(interrupts[0].reading.dx, 5) << c.what;
    if (c.sinceLastMicros == 0) continue;
    YieldUntil(interrupts[0].micros + c.sinceLastMicros);
    m.busMouse.MoveMouse(-3, 0);
    YieldUntil(interrupts[0].micros + c.sinceLastMicros + 2 * period);
    ASSERT_EQ(interrupts.size(), 2u) << c.what;
    // The first yield both after the movement and a period after the last interrupt.
    const uint64_t allowed = interrupts[0].micros + std::max<uint64_t>(period, c.sinceLastMicros + quantum);
    EXPECT_GE(interrupts[1].micros, allowed) << c.what;
    EXPECT_LT(interrupts[1].micros, allowed + quantum) << c.what;
    EXPECT_EQ(interrupts[1].reading.dx, -3) << c.what;
  }
}

TEST(BusMouse, AHandlerNeverSeesTwoInterruptsCloserThanThePeriod) {
  struct Case {
    uint8_t rate;
    uint64_t moveEveryMicros;
  };
  for (Case c : {Case{0, 100}, Case{0, 3'000}, Case{1, 100}, Case{1, 7'000}, Case{3, 100}}) {
    Machine& m = FreshMachine();
    const std::vector<Interrupt>& interrupts = RecordInterrupts();
    StartMouse(c.rate);
    const uint64_t period = m.busMouse.PeriodMicros(), quantum = m.clock.quantumMicros;
    int moved = 0;
    for (uint64_t next = 0; m.clock.NowMicros() < 20 * period; MachineYield()) {
      if (m.clock.NowMicros() < next) continue;
      m.busMouse.MoveMouse(1, 0);
      ++moved;
      next += c.moveEveryMicros;
    }
    const std::string what =
        "rate " + std::to_string(c.rate) + ", a move every " + std::to_string(c.moveEveryMicros);
    ASSERT_GE(interrupts.size(), 18u) << what;
    int reported = 0;
    for (size_t i = 0; i < interrupts.size(); ++i) {
      reported += interrupts[i].reading.dx;
      if (i == 0) continue;
      const uint64_t interval = interrupts[i].micros - interrupts[i - 1].micros;
      EXPECT_GE(interval, period) << what << ", interrupt " << i;
      // Movement is waiting at every tick here, so each interrupt comes as soon as the period allows.
      EXPECT_LT(interval, period + quantum) << what << ", interrupt " << i;
    }
    // What the latches could not hold, or came after the last interrupt, waits in the counters.
    for (int d; (d = ReadLatched().dx) != 0;) reported += d;
    EXPECT_EQ(reported, moved) << what << ": nothing lost";
  }
}

TEST(BusMouse, OddWritesAreToleratedAndTheMouseCarriesOn) {
  FreshMachine();
  Out8(kPortA, 0x12);
  Out8(kControl, 0x80);
  Out8(kRate, 0xFF);
  Out8(kControl, 0x08);
  BusMouse& mouse = TheMachine().busMouse;
  EXPECT_TRUE(mouse.InterruptEnabled());
  EXPECT_EQ(mouse.PeriodMicros(), 66667u);
  mouse.MoveMouse(9, 0);
  EXPECT_EQ(ReadLatched().dx, 9);
}

TEST(BusMouse, NoResidentMouseDriverAnswersInt33h) {
  FreshMachine();
  EXPECT_FALSE(DosGetVect(0x33).IsNull());
  Registers r;
  r.ax = 0x0000;
  r.bx = 0x1234;
  Int86(0x33, r);
  EXPECT_EQ(r.ax, 0x0000) << "no driver says a mouse is present";
  EXPECT_EQ(r.bx, 0x1234);
}
