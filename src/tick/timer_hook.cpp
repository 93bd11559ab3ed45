// The 1 ms tick: the interval timer's counter 0 at 1 kHz, and the handler on vector 08h that
// only counts.
#include "tick/timer_hook.h"

#include "base/start_values.h"
#include "pc98/dos/machine_calls.h"
#include "pc98/machine/machine.h"
#include "startup/options.h"

volatile uint16_t TickCounter = 0;

namespace {

constexpr uint8_t kTimerVector = 0x08;
constexpr uint16_t kTimerControlPort = 0x77, kTimerCounter0Port = 0x71;
constexpr uint16_t kIoWaitPort = 0x5F;
constexpr uint16_t kMasterCommandPort = 0x00, kMasterMaskPort = 0x02;
constexpr uint8_t kEndOfInterrupt = 0x20;
constexpr uint8_t kTimerIrqBit = 0x01;
// Counter 0, low byte then high byte, mode 3 (square wave), binary.
constexpr uint8_t kCounter0SquareWave = 0x36;
// 1 ms at 1.9968 MHz and at 2.4576 MHz.
constexpr uint16_t kDivisor8MhzFamily = 1997, kDivisor5MhzFamily = 2458;
constexpr uint8_t k8MhzFamilyBit = 0x80;

bool hookInstalled = false;
FarPtr savedTimerVector;
// From TimerRun until the hook is removed the tick counts; while no alarm counts down it rests
// (TimerRest), since every tick it would count is one the service takes off and drops.
bool ticking = false;
bool resting = false;
const StartValues kTimerHookStart(TickStartValues(), TickCounter, hookInstalled, savedTimerVector, ticking, resting);

void IoWait() { Out8(kIoWaitPort, 0); }

// A control word alone stops counter 0 until its count is written: no edge comes meanwhile.
void StopCounter() { Out8(kTimerControlPort, kCounter0SquareWave); }

// The count starts a full period from now.
void StartCounter() {
  const bool eightMhz = PeekB(FarPtr::FromLinear(kClockFamilyByte)) & k8MhzFamilyBit;
  const uint16_t divisor = eightMhz ? kDivisor8MhzFamily : kDivisor5MhzFamily;
  IoWait();
  Out8(kTimerCounter0Port, static_cast<uint8_t>(divisor));
  IoWait();
  Out8(kTimerCounter0Port, static_cast<uint8_t>(divisor >> 8));
}

void TickHandler(Registers&) {
  TickCounter = static_cast<uint16_t>(TickCounter + 1);
  Out8(kMasterCommandPort, kEndOfInterrupt);
}

}  // namespace

void TimerHookInstall() {
  if (!(ViewerFlags & kFlagFkissActive) || hookInstalled) return;
  savedTimerVector = DosGetVect(kTimerVector);
  DosSetVect(kTimerVector, RegisterInterruptHandler(TickHandler));
  hookInstalled = true;
  StopCounter();
  StartCounter();
}

void TimerHookRemove() {
  if (!hookInstalled) return;
  DisableInterrupts();
  Out8(kMasterMaskPort, static_cast<uint8_t>(In8(kMasterMaskPort) | kTimerIrqBit));
  EnableInterrupts();
  DosSetVect(kTimerVector, savedTimerVector);
  savedTimerVector = FarPtr{};
  hookInstalled = false;
  TimerWake();
  ticking = false;
}

void TimerRun() {
  if (!(ViewerFlags & kFlagFkissActive)) return;
  Out8(kMasterMaskPort, static_cast<uint8_t>(In8(kMasterMaskPort) & ~kTimerIrqBit));
  Out8(kMasterCommandPort, kEndOfInterrupt);
  TickCounter = 0;
  TimerWake();
  ticking = hookInstalled;
}

// A thousand interrupts a second that only feed ticks to be dropped would keep the host awake
// for nothing. Stopped this way an idle viewer costs next to nothing, and a set whose alarms run
// loses nothing: the tick starts again, a full period on, with the first alarm that is set.
void TimerRest() {
  if (!ticking || resting) return;
  StopCounter();
  resting = true;
}

void TimerWake() {
  if (!resting) return;
  StartCounter();
  TickCounter = 0;
  resting = false;
}

void TickReset() { TickCounter = 0; }
