// The millisecond tick: the interval timer's counter 0, and the handler on vector 08h that only
// counts, for the FKiSS alarms; the popups drop what it counted while they were open.
#pragma once

#include <cstdint>

// Ticks counted since the alarms last took theirs.
extern volatile uint16_t TickCounter;

// Points the timer interrupt at the tick handler and sets the interval timer to 1 ms; the
// interrupt stays masked until TimerRun. Nothing while FKiSS is off or the hook is in.
void TimerHookInstall();
// Masks the timer interrupt and puts the vector back; nothing unless the hook is in.
void TimerHookRemove();
// Unmasks the 1 ms timer and starts counting ticks; before the viewer's first pass.
void TimerRun();
// The tick's period follows the alarms: TimerFollowNearest, given the milliseconds to the nearest
// alarm after they changed, ends it at that deadline, or stops the counter when none counts
// (kNoAlarmDue) and starts it afresh, counting from then, for the first one set. TimerCatchUp
// takes the milliseconds passed so far into TickCounter.
constexpr int32_t kNoAlarmDue = INT32_MAX;
void TimerFollowNearest(int32_t nearestMs);
void TimerCatchUp();
// Drops the ticks counted so far, so that the time a user spends in a modal window does not run
// the alarms.
void TickReset();

// Puts every global of the tick back to its start value, for a new run in the same process.
void ResetTickGlobals();
// Where the tick's globals keep their start values (base/start_values.h).
class StartValueList;
StartValueList& TickStartValues();
