// The group table, the cels' memberships in the far heap, and setframe.
#include "fkiss/cel_groups.h"

#include <algorithm>
#include <cstring>

#include "fkiss/dirty_rect.h"
#include "fkiss/fkiss.h"
#include "base/start_values.h"
#include "pc98/dos/dos_file.h"
#include "pc98/dos/machine_calls.h"
#include "set/set_data.h"

namespace {

constexpr uint16_t kFirstGroupEvent = kEventPress, kLastGroupEvent = kEventUnfix;
constexpr int kGroupEventKinds = kLastGroupEvent - kFirstGroupEvent + 1;

struct CelGroup {
  char name[kGroupNameLimit + 1];
  int32_t frame;
  uint32_t first, end;  // its members, once they are in group order
  uint16_t handlers[kGroupEventKinds];
};

struct GroupMember {
  uint16_t cel, group;
  int32_t frame;
  uint16_t mask;  // the set views of the cel's line
};

CelGroup groups[kMaxGroups];
int groupCount = 0;
GroupMember* members = nullptr;
uint32_t memberCount = 0, memberRoom = 0;
uint8_t startUnmapped[(kCelCountLimit + 7) / 8];
bool toldFull = false;
const StartValues kGroupsStart(FkissStartValues(), groups, groupCount, members, memberCount, memberRoom,
                               startUnmapped, toldFull);

// The table grows by doubling, as cel lines add members; a member that finds no room is lost.
bool MakeRoom() {
  if (memberCount < memberRoom) return true;
  const uint32_t room = memberRoom ? 2 * memberRoom : 64;
  GroupMember* larger = FarNew<GroupMember>(room);
  if (!larger) return false;
  if (members) std::copy(members, members + memberCount, larger);
  FarDelete(members);
  members = larger;
  memberRoom = room;
  return true;
}

}  // namespace

void ResetCelGroups() {
  ReleaseCelGroups();
  groupCount = 0;
  toldFull = false;
  std::memset(startUnmapped, 0, sizeof startUnmapped);
}

void ReleaseCelGroups() {
  FarDelete(members);
  members = nullptr;
  memberCount = memberRoom = 0;
}

int DeclareGroup(const char* name) {
  const int found = FindGroup(name);
  if (found >= 0) return found;
  if (groupCount == kMaxGroups) {
    if (!toldFull) DosPrintf(DosStdout(), "\aToo many groups (max=%d)\n", kMaxGroups);
    toldFull = true;
    return -1;
  }
  CelGroup& g = groups[groupCount];
  g = CelGroup{};
  std::strncpy(g.name, name, kGroupNameLimit);
  return groupCount++;
}

void AddGroupMember(uint16_t cel, int group, int32_t frame) {
  if (group < 0 || group >= groupCount || !MakeRoom()) return;
  members[memberCount++] = {cel, static_cast<uint16_t>(group), frame, CelTable[cel].setMask};
}

void StartCelUnmapped(uint16_t cel) {
  if (cel < kCelCountLimit) startUnmapped[cel / 8] |= static_cast<uint8_t>(1u << cel % 8);
}

void FinishCelGroups() {
  for (uint16_t c = 0; c < CelCount && c < kCelCountLimit; ++c)
    if (startUnmapped[c / 8] >> c % 8 & 1) CelTable[c].setMask = 0;
  std::stable_sort(members, members + memberCount, [](const GroupMember& a, const GroupMember& b) {
    return a.group != b.group ? a.group < b.group : a.cel < b.cel;
  });
  for (int g = 0; g < groupCount; ++g) groups[g].first = groups[g].end = 0;
  for (uint32_t i = 0; i < memberCount; ++i) {
    CelGroup& g = groups[members[i].group];
    if (g.end == 0) g.first = i;
    g.end = i + 1;
  }
}

int FindGroup(const char* name) {
  for (int g = 0; g < groupCount; ++g)
    if (std::strcmp(groups[g].name, name) == 0) return g;
  return -1;
}

// Asked while the script is compiled, before the members are in group order.
std::vector<uint16_t> CelsOfGroup(int group) {
  std::vector<uint16_t> cels;
  for (uint32_t i = 0; i < memberCount; ++i)
    if (members[i].group == group) cels.push_back(members[i].cel);
  std::sort(cels.begin(), cels.end());
  cels.erase(std::unique(cels.begin(), cels.end()), cels.end());
  return cels;
}

void SetGroupFrame(int group, int32_t frame, DirtyRect& fresh) {
  CelGroup& g = groups[group];
  g.frame = frame;
  // A cel's members are side by side: it shows when any of its frames is the one chosen.
  for (uint32_t i = g.first; i < g.end;) {
    const uint16_t cel = members[i].cel;
    bool framed = false, shown = false;
    uint16_t mask = 0;
    for (; i < g.end && members[i].cel == cel; ++i) {
      if (members[i].frame == kAnyFrame) continue;
      framed = true;
      mask = members[i].mask;
      shown |= members[i].frame == frame;
    }
    if (!framed) continue;
    uint16_t& setMask = CelTable[cel].setMask;
    const uint16_t wanted = shown ? mask : 0;
    if (setMask == wanted) continue;
    setMask = wanted;
    fresh.AddCel(cel);
  }
}

int32_t GroupFrame(int group) { return groups[group].frame; }

bool IsGroupEvent(uint16_t event) { return event >= kFirstGroupEvent && event <= kLastGroupEvent; }

void SetGroupHandler(uint16_t event, int group, uint16_t handler) {
  if (IsGroupEvent(event) && group >= 0 && group < groupCount) groups[group].handlers[event - kFirstGroupEvent] = handler;
}

std::vector<uint16_t> GroupHandlersOf(uint16_t event, uint16_t cel) {
  std::vector<uint16_t> handlers;
  if (!IsGroupEvent(event)) return handlers;
  int last = -1;
  for (uint32_t i = 0; i < memberCount; ++i) {
    const GroupMember& m = members[i];
    if (m.cel != cel || m.group == last) continue;
    last = m.group;
    if (const uint16_t h = groups[m.group].handlers[event - kFirstGroupEvent]) handlers.push_back(h);
  }
  return handlers;
}
