// Running restrictx and restricty: the object's new range, and a move into it at once when it
// stands outside.
#include "fkiss/attachment.h"
#include "fkiss/handler_run.h"
#include "fkiss/later_opcodes.h"
#include "fkiss/object_operand.h"
#include "fkiss/restriction.h"
#include "set/set_data.h"

uint32_t ExecuteRestrictAction(uint32_t at, HandlerRun& run) {
  const uint8_t* op = MacroSpace + at;
  constexpr size_t kT = kObjectOperandSize, kV = kValueOperandSize;
  if (op[0] != kOpRestrictX && op[0] != kOpRestrictY) return 0;
  const uint32_t next = at + 1 + kT + 2 * kV;
  uint16_t o = 0;
  if (!ObjectOf(op + 1, o)) return next;
  Restrict(o, op[0] == kOpRestrictX, ValueOf(op + 1 + kT), ValueOf(op + 1 + kT + kV));
  // Where the range puts the object now, reached as a script move: its children follow, and the
  // collision events of the move are raised.
  ObjectRecord& object = ObjectTable[o];
  const int16_t x = object.x[CurrentSet], y = object.y[CurrentSet];
  KeepInRestriction(o);
  const auto dx = static_cast<int16_t>(object.x[CurrentSet] - x), dy = static_cast<int16_t>(object.y[CurrentSet] - y);
  object.x[CurrentSet] = x;
  object.y[CurrentSet] = y;
  if (dx != 0 || dy != 0) MoveByScript(o, dx, dy, run);
  return next;
}
