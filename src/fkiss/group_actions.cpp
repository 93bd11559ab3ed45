// Running the action records of cel groups and frames, ghosts and translucency.
#include <algorithm>

#include "fkiss/cel_groups.h"
#include "fkiss/fkiss_variables.h"
#include "fkiss/handler_run.h"
#include "fkiss/later_opcodes.h"
#include "set/set_data.h"

namespace {

constexpr size_t kV = kValueOperandSize, kD = kVariableOperandSize;

// A list of cels as a record holds it: a count byte, then the cels.
struct CelList {
  const uint8_t* at;
  uint8_t Count() const { return at[0]; }
  uint16_t operator[](uint8_t i) const { return ReadU16(at + 1 + 2 * i); }
  uint32_t Bytes() const { return 1 + 2u * at[0]; }
};

// The translucency the cels share, or -1 when they differ.
int32_t SharedTranslucency(CelList cels) {
  const int32_t first = CelTable[cels[0]].translucency;
  for (uint8_t i = 1; i < cels.Count(); ++i)
    if (CelTable[cels[i]].translucency != first) return -1;
  return first;
}

}  // namespace

uint32_t ExecuteGroupAction(uint32_t at, HandlerRun& run) {
  const uint8_t* op = MacroSpace + at;
  switch (op[0]) {
    case kOpSetFrame: SetGroupFrame(ReadU16(op + 1), ValueOf(op + 3), run.fresh); return at + 3 + kV;
    case kOpLetFrame: VariableOf(op + 1) = GroupFrame(ReadU16(op + 1 + kD)); return at + 1 + kD + 2;
    case kOpGhost: {
      const CelList cels{op + 1};
      const bool ghosted = ValueOf(op + 1 + cels.Bytes()) != 0;
      for (uint8_t i = 0; i < cels.Count(); ++i) CelTable[cels[i]].ghosted = ghosted;
      return at + 1 + cels.Bytes() + kV;
    }
    case kOpTransparent: {
      // The value is added to each cel's own, and the sum kept within opaque and unseen: a fade
      // is a step written again and again, and a cel that was further on goes no further.
      const CelList cels{op + 1};
      const int32_t step = ValueOf(op + 1 + cels.Bytes());
      for (uint8_t i = 0; i < cels.Count(); ++i) {
        uint8_t& t = CelTable[cels[i]].translucency;
        const auto now = static_cast<uint8_t>(std::clamp<int64_t>(int64_t{t} + step, 0, 255));
        if (now == t) continue;
        t = now;
        run.fresh.AddCel(cels[i]);
      }
      return at + 1 + cels.Bytes() + kV;
    }
    case kOpLetTransparent: {
      const CelList cels{op + 1 + kD};
      VariableOf(op + 1) = SharedTranslucency(cels);
      return at + 1 + kD + cels.Bytes();
    }
    default: return 0;
  }
}
