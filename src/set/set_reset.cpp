#include "base/start_values.h"
#include "set/set_data.h"

namespace {

const StartValues kSetStart(SetStartValues(), ObjectTable, ObjectTableSize, CelTable, CelTableSize, ObjectNumberMap,
                            ObjectNumberMapSize, CelFileTable, CelFileTableSize, PaletteTable, ColorTable,
                            SetPaletteGroups, PlayfieldWidth, PlayfieldHeight, BorderColorIndex, SetCount,
                            UsedSetMask, CurrentSet, PaletteGroupCount, ObjectCount, CelCount,
                            HighestObjectNumber, CelFileCount, PaletteFileCount, ColorCount, LineNumber,
                            LoadWarnings, CnfDirectory, CnfFileName);

}  // namespace

StartValueList& SetStartValues() {
  static StartValueList list;
  return list;
}

void ResetSetGlobals() { SetStartValues().Restore(); }
