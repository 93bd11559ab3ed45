#include "fkiss/collision_events.h"

#include <algorithm>
#include <utility>

#include "fkiss/fkiss.h"
#include "machine/start_values.h"
#include "pc98/dos_file.h"
#include "pc98/far_heap.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "viewer/pick.h"

CollisionPair* CollisionPairs = nullptr;
uint16_t CollisionPairCount = 0;
uint16_t* CollisionCels = nullptr;

namespace {

const StartValues kCollisionStart(FkissStartValues(), CollisionPairs, CollisionPairCount, CollisionCels);

struct Declared {
  uint16_t event, handler;
  std::vector<uint16_t> first, second;
};
// The declarations of the script being read; empty once it has been put into the far heap.
std::vector<Declared> declared;

// The moved object at a place other than its current one, for the test before the move.
struct Placement {
  uint16_t object;
  int16_t x, y;
};

struct Box {
  int32_t left, top, right, bottom;  // inclusive
};

Box CelBox(uint16_t c, const Placement* moved) {
  const CelRecord& cel = CelTable[c];
  const ObjectRecord& o = ObjectTable[cel.objectIndex];
  const bool placed = moved && moved->object == cel.objectIndex;
  const int32_t left = (placed ? moved->x : o.x[CurrentSet]) + cel.xOffset;
  const int32_t top = (placed ? moved->y : o.y[CurrentSet]) + cel.yOffset;
  return {left, top, left + cel.width - 1, top + cel.height - 1};
}

bool Shown(uint16_t c) { return CelTable[c].setMask >> CurrentSet & 1; }

// Rectangles overlap when they share a pixel; edges that only touch do not.
bool BoxesMeet(const Box& a, const Box& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Some point where both cels have an opaque pixel.
bool PixelsMeet(uint16_t a, const Box& ba, uint16_t b, const Box& bb) {
  const int32_t left = std::max(ba.left, bb.left), right = std::min(ba.right, bb.right);
  const int32_t top = std::max(ba.top, bb.top), bottom = std::min(ba.bottom, bb.bottom);
  for (int32_t y = top; y <= bottom; ++y) {
    for (int32_t x = left; x <= right; ++x) {
      if (CelPixel(a, static_cast<uint16_t>(x - ba.left), static_cast<uint16_t>(y - ba.top)) != 0 &&
          CelPixel(b, static_cast<uint16_t>(x - bb.left), static_cast<uint16_t>(y - bb.top)) != 0) {
        return true;
      }
    }
  }
  return false;
}

// Cel by cel: some shown cel of the first target meets some shown cel of the second. A cel hidden
// in the current set view takes no part.
bool TargetsMeet(const CollisionPair& p, const Placement* moved, bool pixels) {
  for (uint16_t i = 0; i < p.firstCount; ++i) {
    const uint16_t a = CollisionCels[p.first + i];
    if (!Shown(a)) continue;
    const Box ba = CelBox(a, moved);
    for (uint16_t j = 0; j < p.secondCount; ++j) {
      const uint16_t b = CollisionCels[p.second + j];
      if (b == a || !Shown(b)) continue;
      const Box bb = CelBox(b, moved);
      if (BoxesMeet(ba, bb) && (!pixels || PixelsMeet(a, ba, b, bb))) return true;
    }
  }
  return false;
}

bool Involves(const CollisionPair& p, uint16_t object) {
  for (uint16_t i = 0; i < p.firstCount + p.secondCount; ++i) {
    const uint16_t c = CollisionCels[i < p.firstCount ? p.first + i : p.second + i - p.firstCount];
    if (CelTable[c].objectIndex == object) return true;
  }
  return false;
}

int OrderOf(uint16_t event) {
  switch (event) {
    case kEventCollide: return 0;
    case kEventApart: return 1;
    case kEventIn: return 2;
    case kEventStillIn: return 3;
    case kEventOut: return 4;
    default: return 5;  // STILLOUT
  }
}

bool Fires(uint16_t event, bool was, bool is) {
  switch (event) {
    case kEventIn:
    case kEventCollide: return !was && is;
    case kEventOut:
    case kEventApart: return was && !is;
    case kEventStillIn: return is;
    default: return !is;  // STILLOUT
  }
}

}  // namespace

void StartCollisionTable() {
  declared.clear();
  ReleaseCollisionTable();
}

void AddCollisionHandler(uint16_t event, const std::vector<uint16_t>& first, const std::vector<uint16_t>& second,
                         uint16_t handler) {
  if (first.empty() || second.empty()) return;
  for (Declared& d : declared) {
    if (d.event == event && d.first == first && d.second == second) {
      d.handler = handler;
      return;
    }
  }
  declared.push_back({event, handler, first, second});
}

void FinishCollisionTable() {
  size_t cels = 0;
  for (const Declared& d : declared) cels += d.first.size() + d.second.size();
  if (declared.empty()) return;
  // Every run starts at a 16-bit index, as the far heap's tables are addressed.
  if (declared.size() > UINT16_MAX || cels > UINT16_MAX ||
      !(CollisionPairs = FarNew<CollisionPair>(static_cast<uint32_t>(declared.size()))) ||
      !(CollisionCels = FarNew<uint16_t>(static_cast<uint32_t>(cels)))) {
    ReleaseCollisionTable();
    declared.clear();
    DosPrintf(DosStderr(), "Not enough memory for fkiss\n");
    return;
  }
  uint16_t at = 0;
  for (const Declared& d : declared) {
    CollisionPair& p = CollisionPairs[CollisionPairCount++];
    p.event = d.event;
    p.handler = d.handler;
    p.first = at;
    p.firstCount = static_cast<uint16_t>(d.first.size());
    for (uint16_t c : d.first) CollisionCels[at++] = c;
    p.second = at;
    p.secondCount = static_cast<uint16_t>(d.second.size());
    for (uint16_t c : d.second) CollisionCels[at++] = c;
  }
  declared.clear();
}

void ReleaseCollisionTable() {
  FarDelete(CollisionPairs);
  FarDelete(CollisionCels);
  CollisionPairs = nullptr;
  CollisionCels = nullptr;
  CollisionPairCount = 0;
}

void FkissObjectMoved(uint16_t object, int16_t fromX, int16_t fromY) {
  if (CollisionPairCount == 0 || !(ViewerFlags & kFlagFkissActive)) return;
  const ObjectRecord& o = ObjectTable[object];
  if (o.x[CurrentSet] == fromX && o.y[CurrentSet] == fromY) return;
  const Placement before{object, fromX, fromY};
  // The tests all look at the same moment; the handlers they raise run afterwards, in order.
  std::vector<std::pair<int, uint16_t>> due;
  for (uint16_t k = 0; k < CollisionPairCount; ++k) {
    const CollisionPair& p = CollisionPairs[k];
    if (!Involves(p, object)) continue;
    const bool pixels = p.event == kEventCollide || p.event == kEventApart;
    if (Fires(p.event, TargetsMeet(p, &before, pixels), TargetsMeet(p, nullptr, pixels))) {
      due.emplace_back(OrderOf(p.event), k);
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [order, k] : due) FkissRaise(CollisionPairs[k].event, k);
}
