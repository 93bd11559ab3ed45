// Objects attached to others (level 4): a child follows its parent, and its parent's parent,
// wherever a drag or the script moves them. A child attached with `attach` comes loose when the
// user drags it away; one glued with `glue` stays until `detach`. Either way the link is broken
// only by those two; the script moving a child keeps it attached, at its new distance.
#pragma once

#include <cstdint>
#include <vector>

struct HandlerRun;

// Nothing attached and no `detached` handler: before each script is read, and with the engine's
// tables.
void ReleaseAttachments();
// While the script is read: the room for the links, taken for the first attach or glue, and the
// `detached` handler of object o. Without the room, nothing is attached and the script goes on.
void TakeAttachments();
void SetDetachedHandler(uint16_t object, uint16_t handler);
// The offset of object o's `detached` handler in MacroSpace; 0 when it has none.
uint16_t DetachedHandler(uint16_t object);

// Child follows parent from now on. A child attached elsewhere first comes loose from there
// (raising `detached`); attached again to the same parent, it only becomes glued or not. Nothing
// when the parent is the child or follows it, which would make it follow itself.
void Attach(uint16_t child, uint16_t parent, bool glued);
// The child's link broken, raising `detached` for it; nothing for an object that follows none.
void Detach(uint16_t child);
// The user drags object o away: an attached child comes loose, a glued one stays.
void DraggedAway(uint16_t o);

// Object numbers as the script writes them, -1 for none: the parent of o; the lowest-numbered
// child of o; the lowest-numbered child of o's parent above o's own number.
int32_t ParentNumber(uint16_t o);
int32_t FirstChildNumber(uint16_t o);
int32_t NextSiblingNumber(uint16_t o);

// An object moved with another, and the place it left.
struct MovedObject {
  uint16_t object;
  int16_t fromX, fromY;
};
// Moves everything that follows object o, which has just moved by (dx, dy) in the current set
// view: each child by what its parent moved, kept inside the playfield as MOVE keeps objects and
// inside the range a script confined it to. Parents come before their children in what is
// returned.
std::vector<MovedObject> MoveFollowers(uint16_t o, int16_t dx, int16_t dy);

// The script's moves: object o by (dx, dy) inside the playfield and its range, with its
// followers; the places all of them left and reached are marked for the handler's redraw, and
// then the collision events of each are raised, o's first.
void MoveByScript(uint16_t o, int16_t dx, int16_t dy, HandlerRun& run);
