#include "input/mouse_interrupts.h"

#include "input/mouse.h"
#include "pc98/dos/machine_calls.h"

namespace {

constexpr uint16_t kMousePortA = 0x7FD9;  // data nibble and buttons
constexpr uint16_t kMousePortC = 0x7FDD;  // latch and nibble selection
constexpr uint16_t kIoWaitPort = 0x5F;    // a write only waits for the bus
constexpr uint16_t kMasterCommand = 0x00, kSlaveCommand = 0x08, kSlaveMask = 0x0A;
constexpr uint8_t kEndOfInterrupt = 0x20;
constexpr uint8_t kMouseIrqBit = 0x20;    // IRQ 13 in the slave mask

// Port C values: latch the counters and select a nibble of port A.
constexpr uint8_t kLatchXLow = 0x80, kLatchXHigh = 0xA0, kLatchYLow = 0xC0, kLatchYHigh = 0xE0;
constexpr uint8_t kReleaseLatch = 0x00;
constexpr uint8_t kDataBits = 0x0F, kButtonBits = 0xF0;

void IoWait() { Out8(kIoWaitPort, 0); }

uint8_t ReadNibble(uint8_t select) {
  Out8(kMousePortC, select);
  IoWait();
  return In8(kMousePortA) & kDataBits;
}

int8_t ReadMovement(uint8_t lowSelect, uint8_t highSelect) {
  uint8_t low = ReadNibble(lowSelect);
  uint8_t high = ReadNibble(highSelect);
  return static_cast<int8_t>(high << 4 | low);
}

// The pointer follows the movement one to one. It is held at the limit it moves towards, and only
// that one: a pointer outside narrowed limits comes back in by itself rather than jumping.
void Follow(int16_t& position, int8_t delta, int16_t min, int16_t max) {
  if (delta == 0) return;
  position = static_cast<int16_t>(position + delta);
  if (delta < 0 && position < min) position = min;
  if (delta > 0 && position > max) position = max;
}

uint16_t ButtonWord() {
  uint16_t word = 0;
  if (!(MouseState.MouseRawButtons & kLeftButtonUp)) word |= kLeftButtonBit;
  if (!(MouseState.MouseRawButtons & kRightButtonUp)) word |= kRightButtonBit;
  return word;
}

}  // namespace

void MaskMouseIrq() { Out8(kSlaveMask, In8(kSlaveMask) | kMouseIrqBit); }
void UnmaskMouseIrq() { Out8(kSlaveMask, In8(kSlaveMask) & ~kMouseIrqBit); }

void MouseInterrupt(Registers&) {
  // The interrupt is ended first, slave then master, so the next one may arrive while this one
  // still reads the hardware; the busy flag turns that one away.
  Out8(kSlaveCommand, kEndOfInterrupt);
  IoWait();
  Out8(kMasterCommand, kEndOfInterrupt);
  if (MouseState.busyFlag) return;
  MouseState.busyFlag = 1;
  EnableInterrupts();

  Follow(MouseState.MouseX, ReadMovement(kLatchXLow, kLatchXHigh), MouseState.MouseMinX, MouseState.MouseMaxX);
  Follow(MouseState.MouseY, ReadMovement(kLatchYLow, kLatchYHigh), MouseState.MouseMinY, MouseState.MouseMaxY);
  MouseState.MouseRawButtons = In8(kMousePortA) & kButtonBits;

  MouseState.busyFlag = 0;
  Out8(kMousePortC, kReleaseLatch);
  IoWait();
}

void MouseService(Registers& r) {
  DisableInterrupts();
  MaskMouseIrq();
  EnableInterrupts();
  switch (r.ax) {
    case 0: r.ax = 0xFFFF; break;
    case 1: MouseState.cursorFlag = 1; break;
    case 2: MouseState.cursorFlag = 0; break;
    case 3:
      MouseState.lastButtonWord = ButtonWord();
      r.bx = MouseState.lastButtonWord;
      r.cx = static_cast<uint16_t>(MouseState.MouseX);
      r.dx = static_cast<uint16_t>(MouseState.MouseY);
      break;
    case 4:
      MouseState.MouseX = static_cast<int16_t>(r.cx);
      MouseState.MouseY = static_cast<int16_t>(r.dx);
      break;
    case 5:
    case 6:
      MouseState.lastButtonWord = ButtonWord();
      r.ax = MouseState.lastButtonWord;
      r.bx = 0;
      r.cx = static_cast<uint16_t>(MouseState.MouseX);
      r.dx = static_cast<uint16_t>(MouseState.MouseY);
      break;
    case 7:
      MouseState.MouseMinX = static_cast<int16_t>(r.cx);
      MouseState.MouseMaxX = static_cast<int16_t>(r.dx);
      break;
    case 8:
      MouseState.MouseMinY = static_cast<int16_t>(r.cx);
      MouseState.MouseMaxY = static_cast<int16_t>(r.dx);
      break;
    default: break;
  }
  DisableInterrupts();
  UnmaskMouseIrq();
  EnableInterrupts();
}
