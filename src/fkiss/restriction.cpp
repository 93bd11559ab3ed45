#include "fkiss/restriction.h"

#include <algorithm>

#include "base/start_values.h"
#include "fkiss/fkiss.h"
#include "fkiss/handler_run.h"
#include "pc98/dos/dos_file.h"
#include "pc98/dos/machine_calls.h"
#include "screen/view_layout.h"
#include "set/set_data.h"

namespace {

struct Range {
  int16_t min, max;
  bool Confines() const { return min <= max; }
};
constexpr Range kFree = {1, 0};

struct Ranges {
  Range x, y;
};
// Per object index, taken while the script is read; null when the script confines nothing.
Ranges* Confined = nullptr;
uint16_t ConfinedCount = 0;
const StartValues kRestrictionStart(FkissStartValues(), Confined, ConfinedCount);

// A position on one axis brought inside the range, then inside the playfield's [origin, origin +
// extent - size], whose near edge wins for an object larger than the playfield.
int16_t Kept(int16_t at, Range range, int16_t origin, int32_t extent, int32_t size) {
  int32_t v = at;
  if (range.Confines()) v = std::clamp<int32_t>(v, origin + range.min, origin + range.max);
  v = std::max<int32_t>(std::min<int32_t>(v, origin + extent - size), origin);
  return Clamp16(v);
}

}  // namespace

void ReleaseRestrictions() {
  FarDelete(Confined);
  Confined = nullptr;
  ConfinedCount = 0;
}

void TakeRestrictions() {
  if (Confined) return;
  Confined = FarNew<Ranges>(ObjectTableSize);
  if (!Confined) {
    DosPrintf(DosStderr(), "Not enough memory for fkiss\n");
    return;
  }
  ConfinedCount = ObjectTableSize;
  for (uint16_t o = 0; o < ConfinedCount; ++o) Confined[o] = {kFree, kFree};
}

void Restrict(uint16_t o, bool horizontal, int32_t min, int32_t max) {
  if (!Confined || o >= ConfinedCount) return;
  const Range range = min > max ? kFree : Range{Clamp16(min), Clamp16(max)};
  (horizontal ? Confined[o].x : Confined[o].y) = range;
}

void KeepInRestriction(uint16_t o) {
  if (!Confined || o >= ConfinedCount) return;
  const Ranges& r = Confined[o];
  if (!r.x.Confines() && !r.y.Confines()) return;
  ObjectRecord& object = ObjectTable[o];
  int16_t& x = object.x[CurrentSet];
  int16_t& y = object.y[CurrentSet];
  if (r.x.Confines()) x = Kept(x, r.x, ViewLeft, PlayfieldWidth, object.width);
  if (r.y.Confines()) y = Kept(y, r.y, ViewTop, PlayfieldHeight, object.height);
}
