// The viewer's own bus-mouse driver: the pointer record kept by its interrupt handler, the hooks
// on the mouse interrupt and the mouse-driver service, and the accessors the rest of the program uses.
#pragma once

#include <cstdint>

#include "pc98/core/memory.h"

// Button bits of MouseRawButtons as the mouse shows them: a clear bit is a pressed button.
constexpr uint16_t kLeftButtonUp = 0x80, kRightButtonUp = 0x20;
constexpr uint16_t kNoButtonsDown = 0xF0;
// The button word of the mouse-driver service.
constexpr uint16_t kLeftButtonBit = 0x01, kRightButtonBit = 0x02;

struct MouseStateRecord {
  int16_t MouseX = 0, MouseY = 0;
  int16_t MouseMinX = 0, MouseMaxX = 0;
  int16_t MouseMinY = 0, MouseMaxY = 0;
  // Until the first mouse interrupt no button has been seen, so none reads as pressed.
  uint16_t MouseRawButtons = kNoButtonsDown;
  // Set while the interrupt handler reads the hardware with interrupts enabled.
  uint16_t busyFlag = 0;
  // Kept for callers of the service (functions 1 and 2); the viewer draws its own cursor.
  uint16_t cursorFlag = 0;
  uint16_t lastButtonWord = 0;
  // The vectors found by MouseInstall, put back by MouseRemove.
  FarPtr savedServiceVector, savedHandlerVector;
  // MouseInstall has run (the saved vectors are valid), and the vectors point at our handlers now.
  // Flags of their own rather than non-null saved vectors: a machine without a mouse driver may
  // well have a null vector 33h, and it must still be put back.
  uint16_t installed = 0, hooked = 0;
};

extern MouseStateRecord MouseState;

// Saves the vectors, hooks the mouse interrupt (15h) and the mouse-driver service (33h), starts
// the mouse. Always 1 (success).
int MouseInstall();
// Stops the mouse interrupt and puts both vectors back; does nothing unless hooked.
void MouseRemove();
// Hooks both vectors again and restarts the mouse after MouseRemove; nothing before MouseInstall.
void MouseReinstall();

void MouseGetPos(int16_t& x, int16_t& y);
void MouseSetPos(int16_t x, int16_t y);
// Inclusive limits; the pointer is not moved into them.
void MouseSetLimits(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY);
int LeftButtonDown();
int RightButtonDown();
// Non-zero when either button is down.
int AnyButtonDown();

// Puts every global of the subsystem back to its start value, for a new run in the same process.
void ResetInputGlobals();
// Where the subsystem's files keep their globals' start values (base/start_values.h).
class StartValueList;
StartValueList& InputStartValues();
