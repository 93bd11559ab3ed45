// map, unmap and altmap with a variable holding an object's number (level 4): the object is known
// only when the action runs, so its cels are found then. As for a named object, map shows each cel
// in the set views of its line and altmap toggles each cel on its own.
#include <vector>

#include "fkiss/fkiss.h"
#include "fkiss/handler_run.h"
#include "fkiss/later_opcodes.h"
#include "fkiss/object_map.h"
#include "fkiss/object_operand.h"
#include "base/start_values.h"
#include "set/set_data.h"

namespace {

// The set views of each cel's line, as they are while the script is read.
std::vector<uint16_t> lineMasks;
const StartFresh kObjectMapStart(FkissStartValues(), lineMasks);

}  // namespace

void KeepLineMasks() {
  if (!lineMasks.empty()) return;
  for (uint16_t c = 0; c < CelCount; ++c) lineMasks.push_back(CelTable[c].setMask);
}

void ForgetLineMasks() { lineMasks.clear(); }

uint32_t ExecuteObjectMap(uint32_t at, HandlerRun& run) {
  const uint8_t* op = MacroSpace + at;
  if (op[0] < kOpMapObject || op[0] > kOpAltMapObject) return 0;
  for (uint16_t c : CelsNamed(op + 1)) {
    uint16_t& mask = CelTable[c].setMask;
    const uint16_t line = c < lineMasks.size() ? lineMasks[c] : mask;
    if (op[0] == kOpMapObject) mask = line;
    if (op[0] == kOpUnmapObject) mask = 0;
    if (op[0] == kOpAltMapObject) mask = static_cast<uint16_t>(~mask & line);
    run.fresh.AddCel(c);
  }
  return at + 1 + CelsLength(op + 1);
}
