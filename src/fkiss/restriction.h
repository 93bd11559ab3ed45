// Where a script confines an object (restrictx, restricty, level 4): per object and axis a range of
// positions, in playfield coordinates, that the user's drag and every script move keep.
#pragma once

#include <cstdint>

// No object confined: before each script is read, and with the engine's tables.
void ReleaseRestrictions();
// While the script is read: the room for the ranges, taken for the first restrictx or restricty.
// Without the room, nothing is confined and the script goes on.
void TakeRestrictions();
// Object o confined to [min, max] on one axis from now on; min > max frees that axis again.
void Restrict(uint16_t o, bool horizontal, int32_t min, int32_t max);
// Brings object o's place in the current set view inside its ranges. The playfield still holds:
// a range that reaches past its edges gives way to them, so that no object is lost from view.
void KeepInRestriction(uint16_t o);
