// What one running handler holds for itself, and the two executors of its action records: the
// earlier levels' actions and the actions levels 3 and 4 add.
#pragma once

#include <cstdint>

#include "fkiss/dirty_rect.h"
#include "fkiss/flow_control.h"

struct HandlerRun {
  int16_t alarmBase = 0;
  DirtyRect fresh, old;
  FlowRun flow;
};

// Runs the earlier levels' action record at `op`, wherever it lies; its length, or 0 for an opcode
// that is none of them.
uint32_t ExecuteAction(const uint8_t* op, HandlerRun& run);
// Runs the record at MacroSpace offset `at` of the actions levels 3 and 4 add: the offset of the
// next record to run, kHandlerDone when the handler ends, 0 for an opcode that is none of them.
uint32_t ExecuteLaterAction(uint32_t at, HandlerRun& run);
