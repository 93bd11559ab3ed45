// The cel groups of level 4: the groups the cel lines declare, the frames their cels are shown in,
// the frame each group shows, and the handlers of the click and drag events written for a group.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct DirtyRect;

// Groups a set may declare; a set that declares more is told so once, and the rest stay comments.
constexpr int kMaxGroups = 256;
// A group's name: as a level-4 variable's, up to 32 letters and digits, a letter first.
constexpr size_t kGroupNameLimit = 32;

// No group, no frame and no cel to unmap: before each configuration's cel lines are read.
void ResetCelGroups();
// Gives back what the groups took of the far heap; with the engine's tables.
void ReleaseCelGroups();

// While the cel lines are read. A group is found or declared by its name (in upper case); -1 when
// the table is full. A cel joins a group in general (frame kAnyFrame), or for one frame, with the
// set mask its line gave it.
constexpr int32_t kAnyFrame = INT32_MIN;
int DeclareGroup(const char* name);
void AddGroupMember(uint16_t cel, int group, int32_t frame);
// The cel starts unmapped ("%u"): it is unmapped once the script, which maps it back to the set
// views of its line, has been compiled.
void StartCelUnmapped(uint16_t cel);
// At the end of the script: the start-unmapped cels are unmapped, the members put in group order.
void FinishCelGroups();

// The group of an upper-case name, or -1.
int FindGroup(const char* name);
// The cels of a group, in CelTable order, each once.
std::vector<uint16_t> CelsOfGroup(int group);

// setframe: every cel the group has for particular frames is shown in the set views of its line
// when it is one of frame `frame`'s, and unmapped when it is not; the group's cels in general keep
// their state. What changed is added to `fresh`.
void SetGroupFrame(int group, int32_t frame, DirtyRect& fresh);
// The frame the last setframe chose; 0 before the first.
int32_t GroupFrame(int group);

// The click and drag events (PRESS to UNFIX) written for a group run for each of its cels, after
// the cel's own handler: a handler for (event, group), and the handlers of the groups of a cel.
bool IsGroupEvent(uint16_t event);
void SetGroupHandler(uint16_t event, int group, uint16_t handler);
std::vector<uint16_t> GroupHandlersOf(uint16_t event, uint16_t cel);
