#include "fkiss/attachment.h"

#include "base/start_values.h"
#include "fkiss/dirty_rect.h"
#include "fkiss/fkiss.h"
#include "fkiss/handler_run.h"
#include "fkiss/restriction.h"
#include "pc98/dos/dos_file.h"
#include "pc98/dos/machine_calls.h"
#include "set/set_data.h"

namespace {

constexpr int16_t kNoParent = -1;

struct Link {
  int16_t parent;
  bool glued;
};
// Per object index, taken while the script is read; null when the script attaches nothing.
Link* Links = nullptr;
uint16_t LinkCount = 0;
uint16_t* DetachedHandlers = nullptr;
uint16_t DetachedHandlerCount = 0;
const StartValues kAttachmentStart(FkissStartValues(), Links, LinkCount, DetachedHandlers, DetachedHandlerCount);

bool Known(uint16_t o) { return Links && o < LinkCount; }

int16_t ParentOf(uint16_t o) { return Known(o) ? Links[o].parent : kNoParent; }

// The lowest-numbered object whose number is above `after` and whose parent is `parent`.
int32_t LowestChildAbove(int16_t parent, int32_t after) {
  if (parent == kNoParent) return -1;
  for (int32_t n = after + 1; n < ObjectNumberMapSize; ++n) {
    const int16_t o = ObjectNumberMap[n];
    if (o > 0 && ParentOf(static_cast<uint16_t>(o)) == parent) return n;
  }
  return -1;
}

}  // namespace

void ReleaseAttachments() {
  FarDelete(Links);
  FarDelete(DetachedHandlers);
  Links = nullptr;
  DetachedHandlers = nullptr;
  LinkCount = DetachedHandlerCount = 0;
}

void TakeAttachments() {
  if (Links) return;
  Links = FarNew<Link>(ObjectTableSize);
  if (!Links) {
    DosPrintf(DosStderr(), "Not enough memory for fkiss\n");
    return;
  }
  LinkCount = ObjectTableSize;
  for (uint16_t o = 0; o < LinkCount; ++o) Links[o] = {kNoParent, false};
}

void SetDetachedHandler(uint16_t object, uint16_t handler) {
  if (!DetachedHandlers) {
    DetachedHandlers = FarNew<uint16_t>(ObjectTableSize);
    if (!DetachedHandlers) {
      DosPrintf(DosStderr(), "Not enough memory for fkiss\n");
      return;
    }
    DetachedHandlerCount = ObjectTableSize;
    for (uint16_t o = 0; o < DetachedHandlerCount; ++o) DetachedHandlers[o] = 0;
  }
  if (object < DetachedHandlerCount) DetachedHandlers[object] = handler;
}

uint16_t DetachedHandler(uint16_t object) {
  return DetachedHandlers && object < DetachedHandlerCount ? DetachedHandlers[object] : 0;
}

void Attach(uint16_t child, uint16_t parent, bool glued) {
  if (!Known(child) || !Known(parent) || child == parent) return;
  for (int16_t p = ParentOf(parent); p != kNoParent; p = ParentOf(static_cast<uint16_t>(p)))
    if (p == child) return;
  if (Links[child].parent == parent) {
    Links[child].glued = glued;
    return;
  }
  Detach(child);
  Links[child] = {static_cast<int16_t>(parent), glued};
}

void Detach(uint16_t child) {
  if (ParentOf(child) == kNoParent) return;
  Links[child] = {kNoParent, false};
  FkissRaise(kEventDetached, child);
}

void DraggedAway(uint16_t o) {
  if (ParentOf(o) != kNoParent && !Links[o].glued) Detach(o);
}

int32_t ParentNumber(uint16_t o) {
  const int16_t p = ParentOf(o);
  return p == kNoParent ? -1 : ObjectNumberOf(static_cast<uint16_t>(p));
}

int32_t FirstChildNumber(uint16_t o) { return Known(o) ? LowestChildAbove(static_cast<int16_t>(o), -1) : -1; }

int32_t NextSiblingNumber(uint16_t o) { return LowestChildAbove(ParentOf(o), ObjectNumberOf(o)); }

std::vector<MovedObject> MoveFollowers(uint16_t o, int16_t dx, int16_t dy) {
  std::vector<MovedObject> moved;
  if (!Links || (dx == 0 && dy == 0)) return moved;
  // Breadth first: every entry's children are found after it, and move by what it moved. Attach
  // makes no cycle, so each object is met once.
  const ObjectRecord& first = ObjectTable[o];
  moved.push_back({o, static_cast<int16_t>(first.x[CurrentSet] - dx), static_cast<int16_t>(first.y[CurrentSet] - dy)});
  for (size_t i = 0; i < moved.size(); ++i) {
    const MovedObject parent = moved[i];
    const ObjectRecord& p = ObjectTable[parent.object];
    const auto px = static_cast<int16_t>(p.x[CurrentSet] - parent.fromX);
    const auto py = static_cast<int16_t>(p.y[CurrentSet] - parent.fromY);
    if (px == 0 && py == 0) continue;
    for (uint16_t c = 1; c < LinkCount; ++c) {
      if (Links[c].parent != parent.object) continue;
      const ObjectRecord& child = ObjectTable[c];
      moved.push_back({c, child.x[CurrentSet], child.y[CurrentSet]});
      MoveObjectInPlayfield(c, px, py);
      KeepInRestriction(c);
    }
  }
  moved.erase(moved.begin());
  return moved;
}

void MoveByScript(uint16_t o, int16_t dx, int16_t dy, HandlerRun& run) {
  const ObjectRecord& object = ObjectTable[o];
  const int16_t fromX = object.x[CurrentSet], fromY = object.y[CurrentSet];
  run.old.AddObject(o);
  MoveObjectInPlayfield(o, dx, dy);
  KeepInRestriction(o);
  run.fresh.AddObject(o);
  const std::vector<MovedObject> followers = MoveFollowers(o, static_cast<int16_t>(object.x[CurrentSet] - fromX),
                                                           static_cast<int16_t>(object.y[CurrentSet] - fromY));
  for (const MovedObject& f : followers) {
    const ObjectRecord& child = ObjectTable[f.object];
    run.old.Add(f.fromX, f.fromY, static_cast<int16_t>(f.fromX + child.width - 1),
                static_cast<int16_t>(f.fromY + child.height - 1));
    run.fresh.AddObject(f.object);
  }
  FkissObjectMoved(o, fromX, fromY);
  for (const MovedObject& f : followers) FkissObjectMoved(f.object, f.fromX, f.fromY);
}
