// The FKiSS engine's entries: starting the engine after the counting pass, compiling the ";@"
// script lines at the end of the load pass, raising events and running the alarms.
#pragma once

#include <cstdint>

#include "fkiss/script_lines.h"

// Event codes as the script's keywords name them. SET and COL add the set view or palette group
// to their code to find their handler's slot; the per-cel events carry the cel index.
enum FkissEvent : uint16_t {
  kEventInitialize = 0,
  kEventBegin = 1,
  kEventEnd = 2,
  kEventAlarm = 3,
  kEventSet = 258,
  kEventCol = 268,
  kEventPress = 279,
  kEventRelease = 280,
  kEventCatch = 281,
  kEventDrop = 282,
  kEventFixCatch = 283,
  kEventFixDrop = 284,
  kEventUnfix = 285,
  kEventLeftSide = 286,
  kEventRightSide = 287,
  kEventUpSide = 288,
  kEventDownSide = 289,
  kEventIn = 290,
  kEventOut = 291,
  // From level 2. The collision events' argument is the number of the handler's pair, in the order
  // the script declares them (IN and OUT included); VERSION's is the version code.
  kEventStillIn = 292,
  kEventStillOut = 293,
  kEventCollide = 294,
  kEventApart = 295,
  kEventVersion = 296,
  // From level 3 on: an arithmetic action divided by zero or left the 32-bit range.
  kEventOverflow = 512,
  // From level 4: a key named by the script went down or came up (the argument is the key's place
  // in the script's key names, input_events.h), the pointer entered or left a target's cels (the
  // argument is the number of the handler's target, in the order the script declares them).
  kEventKeyPress = 0x2D0,
  kEventKeyRelease = 0x2D1,
  kEventMouseIn = 0x2D2,
  kEventMouseOut = 0x2D3,
  // From level 4: a child was separated from its parent; the argument is the child's object index.
  kEventDetached = 728,
};


// Runs the handler of one event: argument is the alarm number, set view, palette group or cel
// index the event is about (0 for INITIALIZE, BEGIN and END). Nothing while FKiSS is off.
void FkissRaise(uint16_t event, uint16_t argument);
// After BEGIN: raises `version(n)` for n = 0 up to the code of the level the engine runs at,
// lowest first, so that a set can tell which commands it may use. None at level 1.
void FkissRaiseVersionEvents();
// Raises the collision events (levels above 1) of the pairs object `object` belongs to, after it
// moved in the current set view from (fromX, fromY) to where it is now: COLLIDE, APART, IN,
// STILLIN, OUT, STILLOUT, each kind in the order the script declared its pairs. Nothing when it
// did not move.
void FkissObjectMoved(uint16_t object, int16_t fromX, int16_t fromY);
// The object (its index) the user's drag holds, from the catch to the end of the release; 0 while
// none is dragged (object 0 is the menu bar, which is never dragged). DragObject sets it; `letcatch`
// reads it.
extern uint16_t DraggedObject;

// At every look of the viewer's loops at the mouse (level 4): raises KEYPRESS and KEYRELEASE for
// the keys with handlers that went down or came up since the last look, then MOUSEIN and MOUSEOUT
// for the targets whose cels the pointer, at screen point (mx, my), entered or left since then.
void FkissServiceInput(int16_t mx, int16_t my);
// Told of every event FkissRaise is given, before anything else happens to it; null unless a test
// listens. It lets tests check which events the viewer raises, and in what order, whether or not
// a handler runs for them.
extern void (*FkissRaiseObserver)(uint16_t event, uint16_t argument);

// Turns the ticks counted since the last call into alarm countdowns and ALARM events; once per
// pass of the viewer's loops.
void FkissServiceTimers();

// Puts every global of the subsystem back to its start value, for a new run in the same process.
void ResetFkissGlobals();
// Where the subsystem's files keep their globals' start values (base/start_values.h).
class StartValueList;
StartValueList& FkissStartValues();
