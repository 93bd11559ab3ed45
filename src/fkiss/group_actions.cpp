// Running the action records of cel groups and frames, ghosts, translucency and palette files.
#include <algorithm>

#include "fkiss/cel_groups.h"
#include "fkiss/collision_events.h"
#include "fkiss/fkiss_variables.h"
#include "fkiss/handler_run.h"
#include "fkiss/later_opcodes.h"
#include "fkiss/object_operand.h"
#include "set/set_data.h"

namespace {

constexpr size_t kV = kValueOperandSize, kD = kVariableOperandSize;

// What the cels share of a field of theirs, or -1 when they differ.
template <typename Field>
int32_t Shared(const std::vector<uint16_t>& cels, Field field) {
  for (uint16_t c : cels)
    if (CelTable[c].*field != CelTable[cels[0]].*field) return -1;
  return CelTable[cels[0]].*field;
}

}  // namespace

uint32_t ExecuteGroupAction(uint32_t at, HandlerRun& run) {
  const uint8_t* op = MacroSpace + at;
  switch (op[0]) {
    case kOpSetFrame: SetGroupFrame(ReadU16(op + 1), ValueOf(op + 3), run.fresh); return at + 3 + kV;
    case kOpLetFrame: VariableOf(op + 1) = GroupFrame(ReadU16(op + 1 + kD)); return at + 1 + kD + 2;
    case kOpGhost: {
      const bool ghosted = ValueOf(op + 1 + CelsLength(op + 1)) != 0;
      for (uint16_t c : CelsNamed(op + 1)) CelTable[c].ghosted = ghosted;
      return at + 1 + CelsLength(op + 1) + kV;
    }
    case kOpTransparent: {
      // The value is added to each cel's own, and the sum kept within opaque and unseen: a fade
      // is a step written again and again, and a cel that was further on goes no further.
      const int32_t step = ValueOf(op + 1 + CelsLength(op + 1));
      for (uint16_t c : CelsNamed(op + 1)) {
        uint8_t& t = CelTable[c].translucency;
        const auto now = static_cast<uint8_t>(std::clamp<int64_t>(int64_t{t} + step, 0, 255));
        if (now == t) continue;
        t = now;
        run.fresh.AddCel(c);
      }
      return at + 1 + CelsLength(op + 1) + kV;
    }
    case kOpLetTransparent: {
      // A variable that names no object leaves the variable as it was.
      const std::vector<uint16_t> cels = CelsNamed(op + 1 + kD);
      if (!cels.empty()) VariableOf(op + 1) = Shared(cels, &CelRecord::translucency);
      return at + 1 + kD + CelsLength(op + 1 + kD);
    }
    case kOpSetKcf: {
      // A 4-bit cel takes its colours from its palette file as it is drawn, so it can change file;
      // an 8-bit cel's pixels were stored with its file's colours when it was read, and keeps them.
      // A number that names no palette file of the set changes nothing.
      const int32_t file = ValueOf(op + 1 + CelsLength(op + 1));
      if (file >= 0 && file < PaletteFileCount)
        for (uint16_t c : CelsNamed(op + 1)) {
          CelRecord& cel = CelTable[c];
          if (cel.depth != 4 || cel.paletteFile == file) continue;
          cel.paletteFile = static_cast<uint8_t>(file);
          run.fresh.AddCel(c);
        }
      return at + 1 + CelsLength(op + 1) + kV;
    }
    case kOpLetInside:
    case kOpLetCollide: {
      // A target that names nothing (a variable holding no object) leaves the variable as it was.
      const uint8_t* second = op + 1 + kD + CelsLength(op + 1 + kD);
      const std::vector<uint16_t> a = CelsNamed(op + 1 + kD), b = CelsNamed(second);
      if (!a.empty() && !b.empty()) VariableOf(op + 1) = CelsMeet(a, b, op[0] == kOpLetCollide) ? 1 : 0;
      return static_cast<uint32_t>(second + CelsLength(second) - MacroSpace);
    }
    case kOpLetKcf: {
      const std::vector<uint16_t> cels = CelsNamed(op + 1 + kD);
      if (!cels.empty()) VariableOf(op + 1) = Shared(cels, &CelRecord::paletteFile);
      return at + 1 + kD + CelsLength(op + 1 + kD);
    }
    default: return 0;
  }
}
