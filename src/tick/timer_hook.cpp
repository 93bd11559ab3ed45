// The millisecond tick: the interval timer's counter 0, and the handler on vector 08h that only
// counts.
//
// A thousand interrupts a second would keep the host awake while an alarm counts. The counter
// runs instead as a rate generator whose period reaches the nearest alarm deadline (as far as
// its 16 bits reach), and the handler adds the milliseconds the period lasted. The milliseconds
// are those of a fixed grid, one count of 1997 or 2458 input clocks each from where the counter
// was started, so every alarm runs out at the same moment as it would with an interrupt every
// millisecond: a new period always ends on a grid point, and the service latches the counter to
// take in the grid points already passed in the current period.
#include "tick/timer_hook.h"

#include <algorithm>
#include <cstdint>

#include "base/start_values.h"
#include "pc98/dos/machine_calls.h"
#include "startup/options.h"

volatile uint16_t TickCounter = 0;

namespace {

constexpr uint8_t kTimerVector = 0x08;
constexpr uint16_t kTimerControlPort = 0x77, kTimerCounter0Port = 0x71;
constexpr uint16_t kIoWaitPort = 0x5F;
constexpr uint16_t kMasterCommandPort = 0x00, kMasterMaskPort = 0x02;
constexpr uint8_t kEndOfInterrupt = 0x20;
// OCW3: the master's command port reads its request register.
constexpr uint8_t kReadRequestRegister = 0x0A;
constexpr uint8_t kTimerIrqBit = 0x01;
// Counter 0, low byte then high byte, mode 2 (rate generator), binary; and counter 0's latch.
constexpr uint8_t kCounter0RateGenerator = 0x34;
constexpr uint8_t kLatchCounter0 = 0x00;
// Mode 2 cannot count less than 2.
constexpr uint32_t kShortestCount = 2;
// 1 ms at 1.9968 MHz and at 2.4576 MHz.
constexpr uint16_t kDivisor8MhzFamily = 1997, kDivisor5MhzFamily = 2458;
constexpr uint8_t k8MhzFamilyBit = 0x80;

bool hookInstalled = false;
FarPtr savedTimerVector;
// From TimerRun until the hook is removed the tick counts; while no alarm counts down it rests
// (TimerFollowAlarms), since every tick it would count is one the service takes off and drops.
bool ticking = false;
bool resting = false;
// The period counting now, in grid milliseconds from its start to its end (the next interrupt),
// of which countedMs are in TickCounter already; the period the counter reloads after it; and
// where the current count started: the grid clocks of its first millisecond already gone at the
// load (a period that was shortened starts between grid points), and the count loaded.
uint16_t periodMs = 1, reloadMs = 1, countedMs = 0;
uint32_t loadOffset = 0, loadedCount = 0;
const StartValues kTimerHookStart(TickStartValues(), TickCounter, hookInstalled, savedTimerVector, ticking, resting,
                                  periodMs, reloadMs, countedMs, loadOffset, loadedCount);

void IoWait() { Out8(kIoWaitPort, 0); }

uint32_t Divisor() {
  const bool eightMhz = PeekB(FarPtr::FromLinear(kClockFamilyByte)) & k8MhzFamilyBit;
  return eightMhz ? kDivisor8MhzFamily : kDivisor5MhzFamily;
}

// The longest period the 16-bit count holds: 26 ms at 2.4576 MHz, 32 ms at 1.9968 MHz.
uint16_t LongestMs() { return static_cast<uint16_t>(0xFFFF / Divisor()); }

void WriteCount(uint32_t count) {
  IoWait();
  Out8(kTimerCounter0Port, static_cast<uint8_t>(count));
  IoWait();
  Out8(kTimerCounter0Port, static_cast<uint8_t>(count >> 8));
}

// A control word alone stops counter 0 until its count is written: no edge comes meanwhile.
void StopCounter() { Out8(kTimerControlPort, kCounter0RateGenerator); }

// A fresh grid: the count starts a period of `ms` from now, and repeats it.
void StartCounter(uint16_t ms) {
  StopCounter();
  WriteCount(ms * Divisor());
  periodMs = reloadMs = ms;
  countedMs = 0;
  loadOffset = 0;
  loadedCount = ms * Divisor();
}

// Where the grid stands in the current period, in clocks; false while the interrupt that ends the
// period is pending, when the counter already counts the next one.
bool GridClocks(uint32_t& clocks) {
  Out8(kMasterCommandPort, kReadRequestRegister);
  if (In8(kMasterCommandPort) & kTimerIrqBit) return false;
  Out8(kTimerControlPort, kLatchCounter0);
  IoWait();
  const uint8_t low = In8(kTimerCounter0Port);
  IoWait();
  const uint32_t count = low | In8(kTimerCounter0Port) << 8;
  // Mode 2 counts the loaded count down to 1, and reloads as the period ends.
  clocks = loadOffset + (loadedCount - std::min(count, loadedCount));
  return true;
}

// Takes the grid milliseconds passed in the current period into TickCounter, as the interrupts of
// a 1 ms tick would have brought them by now. Interrupts are off.
bool CatchUp(uint32_t& clocks) {
  if (!GridClocks(clocks)) return false;
  const uint16_t passed = static_cast<uint16_t>(std::min<uint32_t>(clocks / Divisor(), periodMs));
  if (passed > countedMs) {
    TickCounter = static_cast<uint16_t>(TickCounter + (passed - countedMs));
    countedMs = passed;
  }
  return true;
}

// Ends the current period at grid millisecond `endMs` (of this period) instead, from the grid
// position `clocks`, and repeats `nextMs` after it. The new count is loaded one input clock after
// it is written; the one written after it is the reload, which the counter takes at the end of
// that period.
void ShortenPeriod(uint32_t clocks, uint16_t endMs, uint16_t nextMs) {
  const uint32_t count = std::max<uint32_t>(endMs * Divisor() - clocks - 1, kShortestCount);
  StopCounter();
  WriteCount(count);
  WriteCount(nextMs * Divisor());
  periodMs = endMs;
  reloadMs = nextMs;
  loadOffset = clocks + 1;
  loadedCount = count;
}

void TickHandler(Registers&) {
  TickCounter = static_cast<uint16_t>(TickCounter + (periodMs - countedMs));
  periodMs = reloadMs;
  countedMs = 0;
  loadOffset = 0;
  loadedCount = reloadMs * Divisor();
  Out8(kMasterCommandPort, kEndOfInterrupt);
}

}  // namespace

void TimerHookInstall() {
  if (!(ViewerFlags & kFlagFkissActive) || hookInstalled) return;
  savedTimerVector = DosGetVect(kTimerVector);
  DosSetVect(kTimerVector, RegisterInterruptHandler(TickHandler));
  hookInstalled = true;
  StartCounter(1);
}

void TimerHookRemove() {
  if (!hookInstalled) return;
  DisableInterrupts();
  Out8(kMasterMaskPort, static_cast<uint8_t>(In8(kMasterMaskPort) | kTimerIrqBit));
  EnableInterrupts();
  DosSetVect(kTimerVector, savedTimerVector);
  savedTimerVector = FarPtr{};
  hookInstalled = false;
  // The interval timer is left at the 1 ms rate.
  StartCounter(1);
  resting = false;
  ticking = false;
}

void TimerRun() {
  if (!(ViewerFlags & kFlagFkissActive)) return;
  Out8(kMasterMaskPort, static_cast<uint8_t>(In8(kMasterMaskPort) & ~kTimerIrqBit));
  Out8(kMasterCommandPort, kEndOfInterrupt);
  TimerCatchUp();
  TickCounter = 0;
  if (resting) StartCounter(1);
  resting = false;
  ticking = hookInstalled;
}

void TimerCatchUp() {
  if (!ticking || resting) return;
  DisableInterrupts();
  uint32_t clocks = 0;
  CatchUp(clocks);
  EnableInterrupts();
}

void TimerFollowNearest(int32_t nearest) {
  if (!ticking) return;
  if (nearest == kNoAlarmDue) {
    // Stopped this way an idle viewer costs next to nothing, and a set whose alarms run loses
    // nothing: the tick starts again, a full period on, with the first alarm that is set.
    if (!resting) StopCounter();
    resting = true;
    return;
  }
  const uint16_t longest = LongestMs();
  if (resting) {
    resting = false;
    TickCounter = 0;
    StartCounter(static_cast<uint16_t>(std::clamp<int32_t>(nearest, 1, longest)));
    return;
  }
  DisableInterrupts();
  uint32_t clocks = 0;
  if (CatchUp(clocks)) {
    // The alarms count from the grid point the ticks in TickCounter reach back to.
    const int32_t deadline = countedMs - TickCounter + nearest;
    const int32_t end = std::min<int32_t>(deadline, countedMs + longest);
    if (deadline > countedMs && end < periodMs) {
      // An alarm that runs out sooner than the period: a period that ends with it, and one as
      // long again after it, which an alarm that restarts itself takes up as it is.
      const int32_t rest = deadline - end;
      ShortenPeriod(clocks, static_cast<uint16_t>(end),
                    static_cast<uint16_t>(std::min<int32_t>(rest > 0 ? rest : end - countedMs, longest)));
    } else if (deadline > periodMs) {
      // The period ends before the deadline: the next one goes on towards it.
      const uint16_t next = static_cast<uint16_t>(std::min<int32_t>(deadline - periodMs, longest));
      if (next != reloadMs) {
        WriteCount(next * Divisor());
        reloadMs = next;
      }
    }
  }
  EnableInterrupts();
}

void TickReset() {
  TimerCatchUp();
  TickCounter = 0;
}
