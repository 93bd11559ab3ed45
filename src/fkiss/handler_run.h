// What one call of FkissRaise holds while it runs a handler, and what its actions share: the
// executors of the earlier levels' records and of those levels 3 and 4 add.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include "fkiss/dirty_rect.h"
#include "fkiss/flow_control.h"

struct HandlerRun {
  int16_t alarmBase = 0;
  DirtyRect fresh, old;
  FlowRun flow;
};

// A script's 32-bit value held to the 16 bits a place or a step on the screen takes.
inline int16_t Clamp16(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

// Alarm `alarm` counts down from `value`; or stops, when `stop`.
void SetAlarm(uint16_t alarm, int16_t value, bool stop);

// Run the action record at `op`, wherever it lies, and give its length, or 0 for an opcode that is
// none of theirs: level 1's actions (and through it the others), and those of levels 2 and 2.1.
uint32_t ExecuteAction(const uint8_t* op, HandlerRun& run);
uint32_t ExecuteExtended(const uint8_t* op, HandlerRun& run);
// Runs the record at MacroSpace offset `at` of the actions levels 3 and 4 add: the offset of the
// next record to run, kHandlerDone when the handler ends, 0 for an opcode that is none of them.
uint32_t ExecuteLaterAction(uint32_t at, HandlerRun& run);
// The same for the attachment's records.
uint32_t ExecuteAttachAction(uint32_t at, HandlerRun& run);
// The same for restrictx and restricty.
uint32_t ExecuteRestrictAction(uint32_t at, HandlerRun& run);
// The same for the records of cel groups and frames, ghosts and translucency.
uint32_t ExecuteGroupAction(uint32_t at, HandlerRun& run);
// The same for map, unmap and altmap with the object a variable holds.
uint32_t ExecuteObjectMap(uint32_t at, HandlerRun& run);

// An object holds still until it has been caught as often as its fix value says.
bool ObjectFixed(uint16_t o);
// At the place the configuration gave it in the current set view; after a drag away and back too.
bool ObjectAtInitialPlace(uint16_t o);
// That place, in playfield coordinates; where the object is now while the places are not kept.
void InitialPlace(uint16_t o, int16_t& x, int16_t& y);

// Takes the larger MacroSpace of the levels above 1 in place of level 1's, with what it holds, when
// the heap has the room; false when it did not grow.
bool GrowMacroSpace();

// The positions the configuration gave every object in every set view, kept for `ifmoved` when
// the script has been read, in playfield coordinates; given back with the engine's tables.
void TakeInitialPositions();
void ReleaseInitialPositions();
