#include "input/mouse.h"

#include "input/mouse_interrupts.h"
#include "base/start_values.h"
#include "pc98/machine/dos_process.h"
#include "pc98/dos/machine_calls.h"
#include "pc98/machine/machine.h"

MouseStateRecord MouseState;

namespace {

constexpr int16_t kScreenMaxX = 639, kScreenMaxY = 399;

constexpr uint16_t kMouseControl = 0x7FDF;
constexpr uint16_t kMouseRatePort = 0xBFDB;
// Control port values of the mouse interface: the start sequence, and the interrupt off.
constexpr uint8_t kStartSequence[] = {0x0F, 0x08, 0x93};
constexpr uint8_t kInterruptOff = 0x09;
constexpr uint8_t kFastestRate = 0;

FarPtr handlerAddress, serviceAddress;

const StartValues kInputStart(InputStartValues(), MouseState, handlerAddress, serviceAddress);

void HookVectors() {
  DosSetVect(kMouseServiceVector, serviceAddress);
  DosSetVect(kMouseVector, handlerAddress);
  MouseState.hooked = 1;
}

void StartMouse() {
  Out8(kMouseRatePort, kFastestRate);
  for (uint8_t value : kStartSequence) Out8(kMouseControl, value);
}

}  // namespace

int MouseInstall() {
  Registers reset;
  reset.ax = 0;
  Int86(kMouseServiceVector, reset);  // a resident driver, if any, resets itself

  MouseState.MouseMaxX = kScreenMaxX;
  MouseState.MouseMaxY = kScreenMaxY;

  // Installing twice must not save our own handlers as the vectors to give back.
  if (!MouseState.hooked) {
    MouseState.savedServiceVector = DosGetVect(kMouseServiceVector);
    MouseState.savedHandlerVector = DosGetVect(kMouseVector);
    serviceAddress = RegisterInterruptHandler(MouseService);
    handlerAddress = RegisterInterruptHandler(MouseInterrupt);
    MouseState.installed = 1;
    HookVectors();
    // Every way out gives the vectors back, not only the end of a normal run.
    DosAtExit(MouseRemove);
  }

  DisableInterrupts();
  UnmaskMouseIrq();
  EnableInterrupts();
  StartMouse();
  return 1;
}

void MouseRemove() {
  if (!MouseState.hooked) return;
  Out8(kMouseControl, kInterruptOff);
  DisableInterrupts();
  MaskMouseIrq();
  DosSetVect(kMouseServiceVector, MouseState.savedServiceVector);
  DosSetVect(kMouseVector, MouseState.savedHandlerVector);
  MouseState.hooked = 0;
  EnableInterrupts();
}

void MouseReinstall() {
  if (!MouseState.installed) return;
  DisableInterrupts();
  HookVectors();
  UnmaskMouseIrq();
  StartMouse();
  EnableInterrupts();
}

// Each read of the record is a yield point, so that the interrupts due by now have come in; a
// read of the buttons also tells the front-end that the program waits for them.
void MouseGetPos(int16_t& x, int16_t& y) {
  MachineYield();
  x = MouseState.MouseX;
  y = MouseState.MouseY;
}

void MouseSetPos(int16_t x, int16_t y) {
  MouseState.MouseX = x;
  MouseState.MouseY = y;
}

void MouseSetLimits(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY) {
  MouseState.MouseMinX = minX;
  MouseState.MouseMinY = minY;
  MouseState.MouseMaxX = maxX;
  MouseState.MouseMaxY = maxY;
}

int LeftButtonDown() {
  MachineButtonPoll();
  return MouseState.MouseRawButtons & kLeftButtonUp ? 0 : 1;
}

int RightButtonDown() {
  MachineButtonPoll();
  return MouseState.MouseRawButtons & kRightButtonUp ? 0 : 1;
}

int AnyButtonDown() {
  MachineButtonPoll();
  return (MouseState.MouseRawButtons & (kLeftButtonUp | kRightButtonUp)) != (kLeftButtonUp | kRightButtonUp);
}

StartValueList& InputStartValues() {
  static StartValueList list;
  return list;
}

void ResetInputGlobals() { InputStartValues().Restore(); }
