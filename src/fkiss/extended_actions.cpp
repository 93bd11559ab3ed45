// The actions of levels 2 and 2.1: moves relative to another object, the fix value, the
// conditional timers, and the messages.
#include <algorithm>
#include <cstring>

#include "fkiss/attachment.h"
#include "fkiss/fkiss.h"
#include "fkiss/fkiss_tables.h"
#include "fkiss/handler_run.h"
#include "fkiss/script_compiler.h"
#include "base/start_values.h"
#include "pc98/dos/dos_file.h"
#include "pc98/core/far_heap.h"
#include "popup/message_window.h"
#include "set/set_data.h"
#include "set/fix_limit.h"
#include "screen/view_layout.h"
#include "pc98/dos/machine_calls.h"

namespace {

// x and y of each object in each set view, as the configuration placed them.
int16_t* InitialPositions = nullptr;
uint16_t InitialPositionObjects = 0;
// A set that plays music says so once a run.
bool musicReported = false;
const StartValues kExtendedStart(FkissStartValues(), InitialPositions, InitialPositionObjects, musicReported);

int16_t Read16(const uint8_t* p) { return static_cast<int16_t>(ReadU16(p)); }

// Places object o so that one of its coordinates is `to`, within the playfield as MOVE keeps it,
// and raises the collision events of the move.
void MoveTo(HandlerRun& run, uint16_t o, bool horizontal, int32_t to) {
  const ObjectRecord& object = ObjectTable[o];
  const int16_t d = Clamp16(to - (horizontal ? object.x[CurrentSet] : object.y[CurrentSet]));
  MoveByScript(o, horizontal ? d : int16_t{0}, horizontal ? int16_t{0} : d, run);
}

}  // namespace

bool ObjectFixed(uint16_t o) { return FixLimit(ObjectTable[o].fix, ObjectTable[o].catchCount) != kNoFixLimit; }

void InitialPlace(uint16_t o, int16_t& x, int16_t& y) {
  const ObjectRecord& object = ObjectTable[o];
  x = static_cast<int16_t>(object.x[CurrentSet] - ViewLeft);
  y = static_cast<int16_t>(object.y[CurrentSet] - ViewTop);
  if (!InitialPositions || o >= InitialPositionObjects) return;
  const int16_t* initial = InitialPositions + (static_cast<uint32_t>(o) * kMaxSetViews + CurrentSet) * 2;
  x = initial[0];
  y = initial[1];
}

bool ObjectAtInitialPlace(uint16_t o) {
  int16_t x = 0, y = 0;
  InitialPlace(o, x, y);
  const ObjectRecord& object = ObjectTable[o];
  return object.x[CurrentSet] - ViewLeft == x && object.y[CurrentSet] - ViewTop == y;
}

namespace {

// The fix value a set gives: the object needs that many catches from now on; 0 frees it. A
// negative value frees it too. An object set free so raises UNFIX, on its first cel, as a
// handler written for the object is entered for all of its cels.
void SetFix(uint16_t o, int16_t fix) {
  ObjectRecord& object = ObjectTable[o];
  const bool wasFixed = ObjectFixed(o);
  object.fix = std::max<int16_t>(fix, 0);
  object.catchCount = 0;
  if (!wasFixed || ObjectFixed(o)) return;
  for (uint16_t c = 1; c < CelCount; ++c) {
    if (CelTable[c].objectIndex == o) {
      FkissRaise(kEventUnfix, c);
      return;
    }
  }
}

// Music files are not played: no MIDI device is modelled and no synthesiser is bundled.
void Music(const char* name) {
  if (name[0] == '\0' || musicReported) return;
  musicReported = true;
  DosPrintf(DosStdout(), "Music is not played: %s\n", name);
}

// The text on the console, as DEBUG writes it, so that a run without a screen shows it too; then
// in a window until the user closes it (the alarms wait meanwhile, as for every message window).
void Notify(const char* text) {
  DosPrintf(DosStdout(), "%s\n", text);
  MessageWindow(0, 0, {text});
}

uint32_t TextLength(const uint8_t* op) {
  return 2 + static_cast<uint32_t>(std::strlen(reinterpret_cast<const char*>(op + 1)));
}

// A conditional timer: TIMER's alarm and duration, set only when `holds`; the length of the two.
uint32_t ConditionalTimer(const uint8_t* alarmAndDuration, bool holds, const HandlerRun& run) {
  const uint32_t w = AlarmOperandSize();
  if (!holds) return w + 2;
  const int16_t d = Read16(alarmAndDuration + w);
  SetAlarm(AlarmAt(alarmAndDuration), static_cast<int16_t>(d + run.alarmBase), d == 0);
  return w + 2;
}

}  // namespace

uint32_t ExecuteExtended(const uint8_t* op, HandlerRun& run) {
  switch (op[0]) {
    case kOpMoveByX:
    case kOpMoveByY: {
      const uint16_t o = ReadU16(op + 1), relative = ReadU16(op + 3);
      const bool horizontal = op[0] == kOpMoveByX;
      const ObjectRecord& r = ObjectTable[relative];
      MoveTo(run, o, horizontal, int32_t{horizontal ? r.x[CurrentSet] : r.y[CurrentSet]} + Read16(op + 5));
      return 7;
    }
    case kOpMusic: Music(reinterpret_cast<const char*>(op + 1)); return TextLength(op);
    case kOpNotify: Notify(reinterpret_cast<const char*>(op + 1)); return TextLength(op);
    case kOpSetFix: SetFix(ReadU16(op + 1), Read16(op + 3)); return 5;
    case kOpIfFixed:
    case kOpIfNotFixed: return 3 + ConditionalTimer(op + 3, ObjectFixed(ReadU16(op + 1)) == (op[0] == kOpIfFixed), run);
    case kOpIfMoved:
    case kOpIfNotMoved:
      return 3 + ConditionalTimer(op + 3, !ObjectAtInitialPlace(ReadU16(op + 1)) == (op[0] == kOpIfMoved), run);
    case kOpIfMapped:
    case kOpIfNotMapped: {
      const uint8_t count = op[1];
      bool mapped = false;
      for (uint8_t i = 0; i < count; ++i) mapped |= CelTable[ReadU16(op + 2 + 2 * i)].setMask >> CurrentSet & 1;
      return 2 + 2u * count + ConditionalTimer(op + 2 + 2 * count, mapped == (op[0] == kOpIfMapped), run);
    }
    default: return 0;
  }
}

void TakeInitialPositions() {
  ReleaseInitialPositions();
  InitialPositions = FarNew<int16_t>(uint32_t{ObjectTableSize} * kMaxSetViews * 2);
  // Without the room, every object counts as where the configuration put it.
  if (!InitialPositions) return;
  InitialPositionObjects = ObjectTableSize;
  for (uint16_t o = 0; o < ObjectTableSize; ++o) {
    for (uint16_t s = 0; s < kMaxSetViews; ++s) {
      InitialPositions[(uint32_t{o} * kMaxSetViews + s) * 2] = ObjectTable[o].x[s];
      InitialPositions[(uint32_t{o} * kMaxSetViews + s) * 2 + 1] = ObjectTable[o].y[s];
    }
  }
}

void ReleaseInitialPositions() {
  FarDelete(InitialPositions);
  InitialPositions = nullptr;
  InitialPositionObjects = 0;
}
