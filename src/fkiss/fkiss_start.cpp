// Starting and releasing the engine: the tables it takes for one configuration.
#include <algorithm>

#include "fkiss/attachment.h"
#include "fkiss/fkiss.h"
#include "fkiss/cel_groups.h"
#include "fkiss/collision_events.h"
#include "fkiss/fkiss_level.h"
#include "fkiss/handler_run.h"
#include "fkiss/input_events.h"
#include "fkiss/fkiss_tables.h"
#include "fkiss/later_words.h"
#include "fkiss/restriction.h"
#include "fkiss/run_time_random.h"
#include "fkiss/set_hints.h"
#include "base/start_values.h"
#include "pc98/dos/dos_file.h"
#include "pc98/machine/dos_process.h"
#include "pc98/dos/dos_time.h"
#include "pc98/core/far_heap.h"
#include "set/set_data.h"
#include "sound/sound.h"
#include "startup/options.h"
#include "tick/timer_hook.h"
#include "pc98/dos/machine_calls.h"

uint16_t* EventTable = nullptr;
uint32_t EventSlotCount = 0;
uint16_t FkissCelCount = 0;
uint8_t* MacroSpace = nullptr;
uint16_t MacroSpaceSize = kMacroSpaceSize;
uint16_t MacroWritePosition = 0;
uint16_t HighestAlarmNumber = 0;
int16_t AlarmTable[kAlarmCount];
uint16_t LaterAlarmHandlers[kAlarmCount - kHighestAlarm - 1] = {};
uint8_t InternalWavPlayback = 0;

namespace {

// Taken with the first configuration that starts the engine, for the whole run: each load after it
// would take another place in the C library's short table of exit actions.
bool exitActionTaken = false;
const StartValues kExitActionStart(FkissStartValues(), exitActionTaken);

// Whichever way the program ends (a signal, a failure after an external program), vector 08h gets
// its old handler back and the sound board stops playing into a vector that goes with us. Both do
// nothing unless this load holds them.
void GiveBackAtExit() {
  TimerHookRemove();
  SoundShutdown();
}

}  // namespace

// The tables of an earlier load were given back by FkissRelease before it; a run that ends keeps
// them, as its heap goes with it.
void FkissStart() {
  DosPrintf(DosStdout(), "Using fkiss commands\n");
  FkissCelCount = CelCount;
  EventSlotCount = kFixedEventSlots + uint32_t{kCelEventKinds} * FkissCelCount;
  ReadFkissLevel();
  MacroSpaceSize = kMacroSpaceSize;
  MacroSpace = FarNew<uint8_t>(MacroSpaceSize);
  EventTable = MacroSpace ? FarNew<uint16_t>(EventSlotCount) : nullptr;
  if (!MacroSpace || !EventTable) {
    FarDelete(MacroSpace);
    MacroSpace = nullptr;
    EventTable = nullptr;
    DosPrintf(DosStderr(), "Not enough memory for fkiss\n");
    ViewerFlags &= static_cast<uint16_t>(~kFlagFkissActive);
    return;
  }

  if (!exitActionTaken) exitActionTaken = DosAtExit(GiveBackAtExit) == 0;

  InternalWavPlayback = 0;
  if ((ViewerFlags & kFlagWavInternal) && SoundDetect() == 0) InternalWavPlayback = 1;

  RunTimeSrand(static_cast<uint32_t>(DosTime()));

  MacroWritePosition = 0;
  // The script is compiled after the load pass: until then every slot leads to an empty handler.
  MacroSpace[0] = kOpEndOfHandler;
  std::fill(EventTable, EventTable + EventSlotCount, uint16_t{0});
  std::fill(std::begin(AlarmTable), std::end(AlarmTable), kAlarmIdle);
  HighestAlarmNumber = 0;
  std::fill(std::begin(LaterAlarmHandlers), std::end(LaterAlarmHandlers), uint16_t{0});
  std::fill(std::begin(VersionHandlers), std::end(VersionHandlers), uint16_t{0});
  ResetLaterTables();

  TimerHookInstall();
}

// Above level 1 a script that outgrows level 1's space gets a whole segment. It is asked for
// while the script is read, after the display has taken its work buffers and while the reading
// holds only one of them, so that it takes the place of a work buffer rather than that of the
// last one; a script that fits keeps every buffer. Handlers are offsets, so what was compiled
// moves with the bytes.
bool GrowMacroSpace() {
  if (FkissLevel == kFkissLevel1 || MacroSpaceSize == kLargeMacroSpaceSize) return false;
  uint8_t* large = FarNew<uint8_t>(kLargeMacroSpaceSize);
  if (!large) return false;
  std::copy(MacroSpace, MacroSpace + MacroWritePosition, large);
  FarDelete(MacroSpace);
  MacroSpace = large;
  MacroSpaceSize = kLargeMacroSpaceSize;
  return true;
}

void FkissRelease() {
  FarDelete(EventTable);
  FarDelete(MacroSpace);
  EventTable = nullptr;
  MacroSpace = nullptr;
  EventSlotCount = 0;
  ReleaseCollisionTable();
  ReleaseInputTables();
  ReleaseInitialPositions();
  ReleaseAttachments();
  ReleaseRestrictions();
  // The next configuration may have no script to read hints with.
  ResetSetHints();
  ReleaseCelGroups();
  SoundShutdown();
}
