// Running the attachment's action records: attach, glue and detach, and the reads of the links
// into variables.
#include "fkiss/attachment.h"
#include "fkiss/handler_run.h"
#include "fkiss/later_opcodes.h"
#include "fkiss/object_operand.h"
#include "set/set_data.h"

uint32_t ExecuteAttachAction(uint32_t at, HandlerRun&) {
  const uint8_t* op = MacroSpace + at;
  constexpr size_t kT = kObjectOperandSize, kD = kVariableOperandSize;
  uint16_t a = 0, b = 0;
  switch (op[0]) {
    case kOpAttach:
    case kOpGlue:
      if (ObjectOf(op + 1, a) && ObjectOf(op + 1 + kT, b)) Attach(a, b, op[0] == kOpGlue);
      return at + 1 + 2 * kT;
    case kOpDetach:
      if (ObjectOf(op + 1, a)) Detach(a);
      return at + 1 + kT;
    case kOpLetChild:
    case kOpLetParent:
    case kOpLetSibling: {
      // An operand that names no object has no parent, child or sibling either.
      int32_t number = -1;
      if (ObjectOf(op + 1 + kD, a)) {
        number = op[0] == kOpLetChild ? FirstChildNumber(a) : op[0] == kOpLetParent ? ParentNumber(a)
                                                                                     : NextSiblingNumber(a);
      }
      VariableOf(op + 1) = number;
      return at + 1 + kD + kT;
    }
    default: return 0;
  }
}
