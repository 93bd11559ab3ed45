// The small reads and moves of levels 3 and 4, and the words the viewer reads but cannot follow.
#include "fkiss/place_actions.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "fkiss/attachment.h"
#include "fkiss/fkiss.h"
#include "fkiss/fkiss_tables.h"
#include "fkiss/fkiss_variables.h"
#include "fkiss/handler_run.h"
#include "fkiss/later_opcodes.h"
#include "fkiss/object_operand.h"
#include "fkiss/run_time_random.h"
#include "base/start_values.h"
#include "pc98/dos/dos_file.h"
#include "set/set_data.h"

uint16_t DraggedObject = 0;

namespace {

constexpr size_t kV = kValueOperandSize, kD = kVariableOperandSize, kT = kObjectOperandSize;

// Which of the window's words have been reported this run: bit 0 windowsize, bit 1 viewport.
uint8_t reportedWords = 0;
const StartValues kPlaceStart(FkissStartValues(), DraggedObject, reportedWords);

// The width or height of what object o shows in the current set view: from the first column (row)
// of its mapped cels to the last. An object that shows nothing is 0 wide and high, so that a set
// can tell it from any object it sees.
int32_t ShownExtent(uint16_t o, bool horizontal) {
  int32_t first = INT32_MAX, last = INT32_MIN;
  for (uint16_t c = 1; c < CelCount; ++c) {
    const CelRecord& cel = CelTable[c];
    if (cel.objectIndex != o || !(cel.setMask >> CurrentSet & 1)) continue;
    const int32_t start = horizontal ? cel.xOffset : cel.yOffset;
    first = std::min(first, start);
    last = std::max(last, start + (horizontal ? cel.width : cel.height));
  }
  return first == INT32_MAX ? 0 : last - first;
}

}  // namespace

uint32_t ExecutePlaceAction(uint32_t at, HandlerRun& run) {
  const uint8_t* op = MacroSpace + at;
  switch (op[0]) {
    case kOpLetInitX:
    case kOpLetInitY: {
      int16_t x = 0, y = 0;
      uint16_t object = 0;
      if (ObjectOf(op + 1 + kD, object)) {
        InitialPlace(object, x, y);
        VariableOf(op + 1) = op[0] == kOpLetInitX ? x : y;
      }
      return at + 1 + kD + kT;
    }
    case kOpLetCatch: VariableOf(op + 1) = DraggedObject ? ObjectNumberOf(DraggedObject) : -1; return at + 1 + kD;
    case kOpMoveRandX:
    case kOpMoveRandY: {
      // A step between the two numbers, both included, kept inside the playfield as MOVE keeps it.
      uint16_t object = 0;
      if (!ObjectOf(op + 1, object)) return at + 1 + kT + 2 * kV;
      const int16_t step = Clamp16(RandomBetween(ValueOf(op + 1 + kT), ValueOf(op + 1 + kT + kV)));
      const bool horizontal = op[0] == kOpMoveRandX;
      MoveByScript(object, horizontal ? step : int16_t{0}, horizontal ? int16_t{0} : step, run);
      return at + 1 + kT + 2 * kV;
    }
    case kOpLetWidth:
    case kOpLetHeight: {
      uint16_t object = 0;
      if (ObjectOf(op + 1 + kD, object)) VariableOf(op + 1) = ShownExtent(object, op[0] == kOpLetWidth);
      return at + 1 + kD + kT;
    }
    default: return 0;
  }
}

// The viewer fills the screen in the display mode the user chose and scrolls a larger playfield
// under the pointer: a window of another size, or a view the script places, it cannot give.
void ReportNotFollowed(const char* word) {
  const bool viewport = std::strcmp(word, "VIEWPORT") == 0;
  const uint8_t bit = viewport ? 2 : 1;
  if (reportedWords & bit) return;
  reportedWords |= bit;
  DosPrintf(DosStdout(), viewport ? "viewport is not followed: the view scrolls with the pointer\n"
                                  : "windowsize is not followed: the viewer fills the screen\n");
}
