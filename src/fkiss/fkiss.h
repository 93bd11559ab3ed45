// The FKiSS engine's entries: starting the engine after the counting pass, compiling the ";@"
// script lines at the end of the load pass, raising events and running the alarms.
#pragma once

#include <cstdint>

struct DosFile;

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
  // From level 4: a child was separated from its parent; the argument is the child's object index.
  kEventDetached = 728,
};

// Starts the engine for a configuration that uses FKiSS: takes its tables, finds the sound board,
// seeds the pseudo-random numbers, hooks the 1 ms timer. It may clear the FKiSS bit of ViewerFlags
// again when it cannot run; loading goes on either way.
void FkissStart();
// Gives back the tables and the sound board that FkissStart took; before another configuration.
void FkissRelease();

// Reads the script of the open configuration file, from its start to its end, and builds the
// handlers. It reports its problems on the console itself and never stops a load: 0.
int FkissReadScript(DosFile* file);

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
// Told of every event FkissRaise is given, before anything else happens to it; null unless a test
// listens. It lets tests check which events the viewer raises, and in what order, whether or not
// a handler runs for them.
extern void (*FkissRaiseObserver)(uint16_t event, uint16_t argument);

// Points the timer interrupt at the tick handler and sets the interval timer to 1 ms; the
// interrupt stays masked until TimerRun. Nothing while FKiSS is off or the hook is in.
void TimerHookInstall();
// Masks the timer interrupt and puts the vector back; nothing unless the hook is in.
void TimerHookRemove();
// Unmasks the 1 ms timer and starts counting ticks; before the viewer's first pass.
void TimerRun();
// Turns the ticks counted since the last call into alarm countdowns and ALARM events; once per
// pass of the viewer's loops.
void FkissServiceTimers();
// Drops the ticks counted so far, so that the time a user spends in a modal window does not run
// the alarms.
void TickReset();

// Puts every global of the subsystem back to its start value, for a new run in the same process.
void ResetFkissGlobals();
// Where the subsystem's files keep their globals' start values (machine/start_values.h).
class StartValueList;
StartValueList& FkissStartValues();
