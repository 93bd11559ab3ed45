// FkissRaise: running the handler of one event, action by action, and redrawing what it changed.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "fkiss/attachment.h"
#include "fkiss/cel_groups.h"
#include "fkiss/collision_events.h"
#include "fkiss/dirty_rect.h"
#include "fkiss/extended_keywords.h"
#include "fkiss/fkiss.h"
#include "fkiss/fkiss_level.h"
#include "fkiss/fkiss_tables.h"
#include "fkiss/handler_run.h"
#include "fkiss/input_events.h"
#include "fkiss/later_words.h"
#include "fkiss/run_time_random.h"
#include "fkiss/script_compiler.h"
#include "base/start_values.h"
#include "pc98/dos/dos_file.h"
#include "popup/external_command.h"
#include "set/set_data.h"
#include "sound/sound.h"
#include "startup/options.h"
#include "menubar/menu_bar.h"
#include "tick/timer_hook.h"
#include "fkiss/set_switches.h"
#include "fkiss/set_hints.h"

void (*FkissRaiseObserver)(uint16_t, uint16_t) = nullptr;

namespace {

// How deep events raised inside handlers nest now; EventNestingLimit() says how deep they may.
int nesting = 0;
const StartValues kDispatchStart(FkissStartValues(), nesting);

// The handlers of the levels above 1 that are kept outside EventTable: a collision pair's, and
// `version`'s by its code.
bool ExtendedHandlerAt(uint16_t event, uint16_t argument, uint32_t& at) {
  if (event == kEventVersion) {
    if (argument >= kVersionSlots) return false;
    at = VersionHandlers[argument];
    return true;
  }
  if (argument >= CollisionPairCount) return false;
  at = CollisionPairs[argument].handler;
  return true;
}

bool SlotOf(uint16_t event, uint16_t argument, uint32_t& slot, HandlerRun& run) {
  switch (event) {
    case kEventInitialize:
    case kEventBegin:
    case kEventEnd: slot = event; return true;
    case kEventAlarm:
      if (argument > HighestAlarm()) return false;
      run.alarmBase = AlarmTable[argument];
      AlarmTable[argument] = kAlarmIdle;
      slot = 3u + argument;
      return true;
    case kEventSet:
    case kEventCol:
      if (argument > kHighestSetOrGroup) return false;
      slot = uint32_t{event} + argument;
      return true;
    default:
      // The collision events are stored but never run.
      if (event < kEventPress || event > kEventUnfix || argument == 0 || argument >= FkissCelCount) return false;
      slot = CelEventSlot(event, argument);
      return true;
  }
}

// The set's command through the runner, once the user agreed; a command that did not run is
// written to the console, and the handler goes on.
void RunSetCommand(const char* commandLine, int keepPicture) {
  if (RunScriptCommand(CnfDirectory, commandLine, keepPicture) != 0) {
    DosPrintf(DosStdout(), "%s\n", commandLine);
  }
}

void PlaySound(const char* operand) {
  char name[128];
  size_t n = 0;
  while (operand[n] && !std::isspace(static_cast<unsigned char>(operand[n])) && n < sizeof name - 1) {
    name[n] = operand[n];
    ++n;
  }
  name[n] = '\0';
  if (InternalWavPlayback == 1 && IsWavName(name)) {
    WavPlay(name);
    return;
  }
  char commandLine[128];
  // A player and name too long for the command line are not run cut short. Without a player
  // (/pcm= not given) the line is the sound's name alone, which the runner could never start: it
  // is written as a command that did not run, without asking the user about it.
  if (std::snprintf(commandLine, sizeof commandLine, "%s %s", PcmPlayerCommand, name) >=
          static_cast<int>(sizeof commandLine) ||
      PcmPlayerCommand[0] == '\0') {
    DosPrintf(DosStdout(), "%s\n", commandLine);
    return;
  }
  RunSetCommand(commandLine, 1);
}

int16_t Read16(const uint8_t* p) { return static_cast<int16_t>(ReadU16(p)); }

// Runs the actions from `at` to the handler's end; false, after the message, at a record that is
// no action.
bool RunHandler(uint32_t at, HandlerRun& run) {
  while (at < MacroSpaceSize) {
    // The end of a block called by gosub or repeat goes back to its caller.
    if (MacroSpace[at] == kOpEndOfHandler) {
      at = EndOfBlock(run.flow);
      continue;
    }
    if (!TakeActionStep(run.flow)) break;
    SoundPump();
    const uint32_t length = ExecuteAction(MacroSpace + at, run);
    at = length ? at + length : ExecuteLaterAction(at, run);
    if (at == 0) {
      DosPrintf(DosStdout(), "\aMacroError\n\n");
      return false;
    }
  }
  return true;
}

}  // namespace

void SetAlarm(uint16_t alarm, int16_t value, bool stop) {
  AlarmTable[alarm] = stop ? kAlarmIdle : value;
  if (!stop) TimerFollowAlarms();
}

uint32_t ExecuteAction(const uint8_t* op, HandlerRun& run) {
  switch (op[0]) {
    case kOpNop: return 1;
    case kOpDebug: {
      const char* text = reinterpret_cast<const char*>(op + 1);
      DosPrintf(DosStdout(), "%s\n", text);
      return 2 + static_cast<uint32_t>(std::strlen(text));
    }
    case kOpTimer: {
      const uint32_t w = AlarmOperandSize();
      const int16_t d = Read16(op + 1 + w);
      SetAlarm(AlarmAt(op + 1), static_cast<int16_t>(d + run.alarmBase), d == 0);
      return 3 + w;
    }
    case kOpRandomTimer: {
      const uint32_t w = AlarmOperandSize();
      const int16_t base = Read16(op + 1 + w);
      int range = Read16(op + 3 + w);
      if (range == 0) range = 1;
      SetAlarm(AlarmAt(op + 1), static_cast<int16_t>(base + RunTimeRand() % range + run.alarmBase), base == 0);
      return 5 + w;
    }
    case kOpShell:
    case kOpSound: {
      const char* text = reinterpret_cast<const char*>(op + 1);
      if (op[0] == kOpShell) {
        RunSetCommand(text, 0);
      } else {
        PlaySound(text);
      }
      return 2 + static_cast<uint32_t>(std::strlen(text));
    }
    case kOpMap:
    case kOpUnmap:
    case kOpAltMap: {
      const uint16_t cel = ReadU16(op + 1);
      uint16_t& mask = CelTable[cel].setMask;
      if (op[0] == kOpMap) mask = ReadU16(op + 3);
      if (op[0] == kOpUnmap) mask = 0;
      if (op[0] == kOpAltMap) mask = static_cast<uint16_t>(~mask & ReadU16(op + 3));
      run.fresh.AddCel(cel);
      return op[0] == kOpUnmap ? 3 : 5;
    }
    case kOpMove: MoveByScript(ReadU16(op + 1), Read16(op + 3), Read16(op + 5), run); return 7;
    case kOpChangeSet: SwitchSet(op[1]); return 2;
    case kOpChangeCol: SwitchPaletteGroup(op[1]); return 2;
    default: return ExecuteExtended(op, run);
  }
}

void FkissRaise(uint16_t event, uint16_t argument) {
  if (FkissRaiseObserver) FkissRaiseObserver(event, argument);
  if (!IsCollisionEvent(event)) ++FkissChangeCount;
  if (!(ViewerFlags & kFlagFkissActive) || !EventTable || nesting >= EventNestingLimit()) return;

  HandlerRun run;
  uint32_t at = 0;
  if (event == kEventOverflow) {
    at = OverflowHandler;
  } else if (IsInputEvent(event)) {
    if (!InputHandlerAt(event, argument, at)) return;
  } else if (event == kEventDetached) {
    at = DetachedHandler(argument);
  } else if (FkissLevel != kFkissLevel1 && (IsCollisionEvent(event) || event == kEventVersion)) {
    if (!ExtendedHandlerAt(event, argument, at)) return;
  } else if (event == kEventAlarm && argument > kHighestAlarm) {
    uint32_t slot = 0;
    if (!SlotOf(event, argument, slot, run)) return;
    at = LaterAlarmHandlers[argument - kHighestAlarm - 1];
  } else {
    uint32_t slot = 0;
    if (!SlotOf(event, argument, slot, run) || slot >= EventSlotCount) return;
    at = EventTable[slot];
  }
  ++nesting;
  bool ran = RunHandler(at, run);
  // A click or drag on a cel runs the handlers of its groups after its own, each from its start.
  if (IsGroupEvent(event)) {
    for (const uint16_t group : GroupHandlersOf(event, argument)) {
      if (!ran) break;
      run.flow = FlowRun{};
      ran = RunHandler(group, run);
    }
  }
  --nesting;
  if (!ran) return;
  // INITIALIZE runs before the first full picture, which shows what its actions did.
  if (event == kEventInitialize) return;
  RedrawDirty(run.fresh, run.old);
}
