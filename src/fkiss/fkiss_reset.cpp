#include "fkiss/fkiss.h"
#include "fkiss/fkiss_tables.h"
#include "base/start_values.h"

namespace {

const StartValues kFkissStart(FkissStartValues(), FkissRaiseObserver, EventTable, EventSlotCount, FkissCelCount,
                              MacroSpace, MacroSpaceSize, MacroWritePosition, HighestAlarmNumber, AlarmTable,
                              InternalWavPlayback, LaterAlarmHandlers);

}  // namespace

StartValueList& FkissStartValues() {
  static StartValueList list;
  return list;
}

void ResetFkissGlobals() { FkissStartValues().Restore(); }
