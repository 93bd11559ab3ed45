// Running the action records of levels 3 and 4: arithmetic on the variables, the jumps and
// if-chains, the reads of the set's state into variables, the moves to a place, and the earlier
// levels' actions whose numbers are values.
#include <algorithm>
#include <climits>
#include <cstring>

#include "fkiss/attachment.h"
#include "fkiss/extended_keywords.h"
#include "fkiss/fkiss.h"
#include "fkiss/fkiss_tables.h"
#include "fkiss/fkiss_variables.h"
#include "fkiss/flow_control.h"
#include "fkiss/handler_run.h"
#include "fkiss/input_events.h"
#include "fkiss/later_opcodes.h"
#include "fkiss/object_operand.h"
#include "fkiss/place_actions.h"
#include "fkiss/run_time_random.h"
#include "input/mouse.h"
#include "set/set_data.h"
#include "screen/view_layout.h"

namespace {

constexpr size_t kV = kValueOperandSize, kD = kVariableOperandSize, kL = kLabelOperandSize, kT = kObjectOperandSize;

// kOpValued: the action's record with every value taken now, run as the earlier level runs it. An
// alarm outside the level's names no alarm: the action does nothing. Set views and palette groups beyond
// theirs are ignored by the switches, as they are when written as numbers.
uint32_t RunValued(const uint8_t* op, HandlerRun& run) {
  const FkissKeyword* keyword = ActionOfOpcode(op[1]);
  if (!keyword) return 0;
  uint8_t inner[ActionRecord::kSize];
  size_t in = 2, out = 0;
  bool runs = true;
  inner[out++] = op[1];
  for (uint16_t i = 0; i < keyword->argumentCount; ++i) {
    const uint16_t type = keyword->argumentTypes[i];
    if (IsNumberArgument(type)) {
      const int32_t v = ValueOf(op + in);
      in += kV;
      if (type == kArgInteger) {
        const int16_t n = Clamp16(v);
        inner[out++] = static_cast<uint8_t>(n);
        inner[out++] = static_cast<uint8_t>(static_cast<uint16_t>(n) >> 8);
        continue;
      }
      if (type == kArgAlarm) {
        const bool named = v >= 0 && v <= HighestAlarm();
        runs = runs && named;
        if (named && v > HighestAlarmNumber) HighestAlarmNumber = static_cast<uint16_t>(v);
        inner[out++] = static_cast<uint8_t>(v);
        if (AlarmOperandSize() == 2) inner[out++] = static_cast<uint8_t>(v >> 8);
        continue;
      }
      inner[out++] = v >= 0 && v <= 254 ? static_cast<uint8_t>(v) : 255;
    } else if (type == kArgObject) {
      // An object held in a variable that names none: the action is passed over.
      uint16_t o = 0;
      runs = runs && ObjectOf(op + in, o);
      in += kObjectOperandSize;
      inner[out++] = static_cast<uint8_t>(o);
      inner[out++] = static_cast<uint8_t>(o >> 8);
    } else if (type == kArgText || type == kArgSoundName) {
      const size_t n = std::strlen(reinterpret_cast<const char*>(op + in)) + 1;
      std::memcpy(inner + out, op + in, n);
      in += n;
      out += n;
    } else {
      // A cel or a mask; a list of cels is its count and the cels.
      const size_t n = type == kArgCelList ? 1 + 2u * op[in] : 2;
      std::memcpy(inner + out, op + in, n);
      in += n;
      out += n;
    }
  }
  if (runs && ExecuteAction(inner, run) == 0) return 0;
  return static_cast<uint32_t>(in);
}

// The arithmetic actions: the result, or false when it has none in 32 bits (a division by zero,
// or a result out of range). Division discards the fraction towards zero, and a remainder has the
// sign of the dividend, as the C compilers the viewers were built with do.
bool Arithmetic(uint8_t opcode, int64_t a, int64_t b, int64_t& result) {
  switch (opcode) {
    case kOpAdd: result = a + b; break;
    case kOpSub: result = a - b; break;
    case kOpMul: result = a * b; break;
    case kOpDiv:
      if (b == 0) return false;
      result = a / b;
      break;
    default:
      if (b == 0) return false;
      result = a % b;
      break;
  }
  return result >= INT32_MIN && result <= INT32_MAX;
}

// p out of 100 for the first label: at 0 or less never, at 100 or more always.
bool FirstChoice(int32_t p) { return RunTimeRand() % 100 < p; }

bool Holds(uint8_t opcode, int32_t a, int32_t b) {
  switch (opcode) {
    case kOpIfEqual: return a == b;
    case kOpIfNotEqual: return a != b;
    case kOpIfLessThan: return a < b;
    default: return a > b;
  }
}

// Places an object at playfield point (x, y), kept inside the playfield as MOVE keeps it, and
// raises the collision events of the move.
void MoveTo(uint16_t object, int32_t x, int32_t y, HandlerRun& run) {
  const ObjectRecord& o = ObjectTable[object];
  MoveByScript(object, Clamp16(ViewLeft + x - o.x[CurrentSet]), Clamp16(ViewTop + y - o.y[CurrentSet]), run);
}

// Whether any of the cels is mapped in the current set view; false when a variable names no
// object, with `mapped` left alone.
bool MappedNow(const uint8_t* cels, bool& mapped) {
  const std::vector<uint16_t> named = CelsNamed(cels);
  mapped = std::any_of(named.begin(), named.end(), [](uint16_t c) { return CelTable[c].setMask >> CurrentSet & 1; });
  return !named.empty();
}

}  // namespace

uint32_t ExecuteLaterAction(uint32_t at, HandlerRun& run) {
  const uint8_t* op = MacroSpace + at;
  const uint8_t* v = op + 1 + kD;  // the first value after a variable operand
  switch (op[0]) {
    case kOpValued: {
      const uint32_t length = RunValued(op, run);
      return length ? at + length : 0;
    }
    case kOpLet: VariableOf(op + 1) = ValueOf(v); return at + 1 + kD + kV;
    case kOpAdd:
    case kOpSub:
    case kOpMul:
    case kOpDiv:
    case kOpMod: {
      int64_t result = 0;
      // The variable keeps its value, and the overflow handler runs in this one.
      if (Arithmetic(op[0], ValueOf(v), ValueOf(v + kV), result)) {
        VariableOf(op + 1) = static_cast<int32_t>(result);
      } else {
        FkissRaise(kEventOverflow, 0);
      }
      return at + 1 + kD + 2 * kV;
    }
    case kOpRandom: VariableOf(op + 1) = RandomBetween(ValueOf(v), ValueOf(v + kV)); return at + 1 + kD + 2 * kV;
    case kOpGoto: return JumpToBlock(run.flow, LabelBlock(op + 1));
    case kOpGosub: return CallBlock(run.flow, LabelBlock(op + 1), at + 1 + kL, 1, false);
    case kOpGotoRandom:
    case kOpGosubRandom: {
      const uint8_t* label = op + 1 + kV + (FirstChoice(ValueOf(op + 1)) ? 0 : kL);
      if (op[0] == kOpGotoRandom) return JumpToBlock(run.flow, LabelBlock(label));
      return CallBlock(run.flow, LabelBlock(label), at + 1 + kV + 2 * kL, 1, false);
    }
    case kOpRepeat: return CallBlock(run.flow, LabelBlock(op + 1), at + 1 + kL + kV, ValueOf(op + 1 + kL), true);
    case kOpExitLoop: return ExitLoop(run.flow, at + 1);
    case kOpExitEvent: return kHandlerDone;
    case kOpIfEqual:
    case kOpIfNotEqual:
    case kOpIfLessThan:
    case kOpIfGreaterThan:
      if (Holds(op[0], ValueOf(op + 1), ValueOf(op + 1 + kV))) return at + 1 + 2 * kV + kTargetSize;
      return ReadU32(op + 1 + 2 * kV);
    case kOpJump: return ReadU32(op + 1);
    case kOpIfMappedBlock:
    case kOpIfNotMappedBlock: {
      // A variable that names no object: neither form of the test holds.
      const uint32_t length = 1 + CelsLength(op + 1);
      bool mapped = false;
      if (MappedNow(op + 1, mapped) && mapped == (op[0] == kOpIfMappedBlock)) return at + length + kTargetSize;
      return ReadU32(op + length);
    }
    case kOpIfFixedBlock:
    case kOpIfNotFixedBlock:
    case kOpIfMovedBlock:
    case kOpIfNotMovedBlock: {
      // A variable that names no object: neither form of the test holds.
      uint16_t o = 0;
      const bool holds = ObjectOf(op + 1, o) &&
                         (op[0] <= kOpIfNotFixedBlock ? ObjectFixed(o) == (op[0] == kOpIfFixedBlock)
                                                      : !ObjectAtInitialPlace(o) == (op[0] == kOpIfMovedBlock));
      return holds ? at + 1 + kT + kTargetSize : ReadU32(op + 1 + kT);
    }
    case kOpLetObjectX:
    case kOpLetObjectY: {
      uint16_t object = 0;
      if (ObjectOf(op + 1 + kD, object)) {
        const ObjectRecord& o = ObjectTable[object];
        VariableOf(op + 1) = op[0] == kOpLetObjectX ? o.x[CurrentSet] - ViewLeft : o.y[CurrentSet] - ViewTop;
      }
      return at + 1 + kD + kT;
    }
    case kOpLetMouseX:
    case kOpLetMouseY: {
      int16_t x = 0, y = 0;
      MouseGetPos(x, y);
      VariableOf(op + 1) = op[0] == kOpLetMouseX ? x + ScrollOriginX - ViewLeft : y + ScrollOriginY - ViewTop;
      return at + 1 + kD;
    }
    case kOpLetSet: VariableOf(op + 1) = CurrentSet; return at + 1 + kD;
    case kOpLetPal: VariableOf(op + 1) = SetPaletteGroups[CurrentSet]; return at + 1 + kD;
    case kOpLetFix: {
      // What is left of the fix value: the catches it still takes before the object is free.
      uint16_t object = 0;
      if (ObjectOf(op + 1 + kD, object)) {
        const ObjectRecord& o = ObjectTable[object];
        VariableOf(op + 1) = std::max(0, o.fix - o.catchCount);
      }
      return at + 1 + kD + kT;
    }
    case kOpLetMapped: {
      bool mapped = false;
      if (MappedNow(op + 1 + kD, mapped)) VariableOf(op + 1) = mapped;
      return at + 1 + kD + CelsLength(op + 1 + kD);
    }
    case kOpLetTimer: {
      // The milliseconds left; 0 for an alarm that is not counting down.
      const int32_t alarm = ValueOf(v);
      const bool counting = alarm >= 0 && alarm <= HighestAlarm() && AlarmTable[alarm] != kAlarmIdle;
      VariableOf(op + 1) = counting ? std::max<int32_t>(0, AlarmTable[alarm]) : 0;
      return at + 1 + kD + kV;
    }
    case kOpMoveTo: {
      uint16_t object = 0;
      if (ObjectOf(op + 1, object)) MoveTo(object, ValueOf(op + 1 + kT), ValueOf(op + 1 + kT + kV), run);
      return at + 1 + kT + 2 * kV;
    }
    case kOpMoveToRand: {
      // Anywhere the whole object fits; at the origin on an axis where it does not.
      uint16_t object = 0;
      if (!ObjectOf(op + 1, object)) return at + 1 + kT;
      const ObjectRecord& o = ObjectTable[object];
      const int32_t x = RandomBetween(0, std::max(0, PlayfieldWidth - o.width));
      MoveTo(object, x, RandomBetween(0, std::max(0, PlayfieldHeight - o.height)), run);
      return at + 1 + kT;
    }
    default:
      if (const uint32_t next = ExecutePlaceAction(at, run)) return next;
      if (const uint32_t next = ExecuteInputAction(at, run)) return next;
      if (const uint32_t next = ExecuteAttachAction(at, run)) return next;
      if (const uint32_t next = ExecuteRestrictAction(at, run)) return next;
      if (const uint32_t next = ExecuteGroupAction(at, run)) return next;
      return ExecuteObjectMap(at, run);
  }
}
