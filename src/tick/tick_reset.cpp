#include "base/start_values.h"
#include "tick/timer_hook.h"

StartValueList& TickStartValues() {
  static StartValueList list;
  return list;
}

void ResetTickGlobals() { TickStartValues().Restore(); }
