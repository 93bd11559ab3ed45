// What one call of FkissRaise holds while it runs a handler, and what its actions share.
#pragma once

#include <cstdint>

#include "fkiss/dirty_rect.h"

struct HandlerRun {
  int16_t alarmBase = 0;
  DirtyRect fresh, old;
};

// Alarm `alarm` counts down from `value`; or stops, when `stop`.
void SetAlarm(uint8_t alarm, int16_t value, bool stop);

// Runs the action record of the levels above 1 at `at` and gives the offset of the next one, or
// 0 for an opcode that is none of them.
uint32_t ExecuteExtended(uint32_t at, HandlerRun& run);

// Takes the larger MacroSpace of the levels above 1 in place of level 1's, with what it holds, when
// the heap has the room; false when it did not grow.
bool GrowMacroSpace();

// The positions the configuration gave every object in every set view, kept for `ifmoved` when
// the script has been read, in playfield coordinates; given back with the engine's tables.
void TakeInitialPositions();
void ReleaseInitialPositions();
