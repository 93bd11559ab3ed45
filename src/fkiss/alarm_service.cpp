// FkissServiceTimers: the ticks counted at interrupt time turned into alarm countdowns, and the
// alarms that ran out into ALARM events, in the order of their deadlines.
#include <algorithm>

#include "fkiss/fkiss.h"
#include "fkiss/fkiss_tables.h"
#include "pc98/machine/machine.h"
#include "sound/sound.h"
#include "startup/options.h"
#include "tick/timer_hook.h"

namespace {

// A backlog of at most 30 seconds of ticks is kept.
constexpr uint16_t kTickCap = 30000;
constexpr int16_t kNoAlarm = 32767;

}  // namespace

void FkissServiceTimers() {
  if (!(ViewerFlags & kFlagFkissActive)) return;
  SoundPump();

  int16_t nearest = kNoAlarm;
  for (uint16_t a = 0; a <= HighestAlarmNumber; ++a) {
    if (AlarmTable[a] != kAlarmIdle) nearest = std::min(nearest, AlarmTable[a]);
  }
  // Reading the tick counter lets the ticks due by now come in first.
  MachineYield();
  TimerCatchUp();
  const uint16_t ticks = TickCounter;
  // An alarm set to a negative count is due at once: no time passes for it.
  const uint16_t step = nearest <= 0 ? 0 : std::min<uint16_t>(static_cast<uint16_t>(nearest), ticks);
  TickCounter = static_cast<uint16_t>(TickCounter - step);

  uint16_t due[kAlarmCount];
  int dueCount = 0;
  for (uint16_t a = 0; a <= HighestAlarmNumber; ++a) {
    if (AlarmTable[a] == kAlarmIdle) continue;
    AlarmTable[a] = static_cast<int16_t>(AlarmTable[a] - step);
    if (AlarmTable[a] <= 0) due[dueCount++] = a;
  }
  for (int i = 0; i < dueCount; ++i) {
    // A handler earlier in the list may have stopped this alarm.
    if (AlarmTable[due[i]] == kAlarmIdle) continue;
    FkissRaise(kEventAlarm, due[i]);
    SoundPump();
  }
  if (TickCounter > kTickCap) TickCounter = kTickCap;
  TimerFollowAlarms();
  SoundPump();
}

void TimerFollowAlarms() {
  int32_t nearest = kNoAlarmDue;
  for (uint16_t a = 0; a <= HighestAlarmNumber; ++a) {
    if (AlarmTable[a] != kAlarmIdle) nearest = std::min<int32_t>(nearest, AlarmTable[a]);
  }
  TimerFollowNearest(nearest);
}
