// The 1 ms tick: the interval timer's counter 0 at 1 kHz, and the handler on vector 08h that
// only counts.
#include "fkiss/fkiss.h"
#include "fkiss/fkiss_tables.h"
#include "machine/start_values.h"
#include "pc98/interrupts.h"
#include "pc98/machine.h"
#include "pc98/port_bus.h"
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
const StartValues kTimerHookStart(FkissStartValues(), hookInstalled, savedTimerVector);

void IoWait() { Out8(kIoWaitPort, 0); }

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

  const bool eightMhz = PeekB(FarPtr::FromLinear(kClockFamilyByte)) & k8MhzFamilyBit;
  const uint16_t divisor = eightMhz ? kDivisor8MhzFamily : kDivisor5MhzFamily;
  Out8(kTimerControlPort, kCounter0SquareWave);
  IoWait();
  Out8(kTimerCounter0Port, static_cast<uint8_t>(divisor));
  IoWait();
  Out8(kTimerCounter0Port, static_cast<uint8_t>(divisor >> 8));
}

void TimerHookRemove() {
  if (!hookInstalled) return;
  DisableInterrupts();
  Out8(kMasterMaskPort, static_cast<uint8_t>(In8(kMasterMaskPort) | kTimerIrqBit));
  EnableInterrupts();
  DosSetVect(kTimerVector, savedTimerVector);
  savedTimerVector = FarPtr{};
  hookInstalled = false;
}

void TimerRun() {
  if (!(ViewerFlags & kFlagFkissActive)) return;
  Out8(kMasterMaskPort, static_cast<uint8_t>(In8(kMasterMaskPort) & ~kTimerIrqBit));
  Out8(kMasterCommandPort, kEndOfInterrupt);
  TickCounter = 0;
}

void TickReset() { TickCounter = 0; }
