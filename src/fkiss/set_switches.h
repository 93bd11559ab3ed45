// The two switches of the view: the set view and the palette group, as the menu bar's buttons,
// the digit keys and the scripts' changeset and changecol turn them; each raises its event.
#pragma once

#include <cstdint>

// Shows set view s with its palette group, highlights its buttons and raises SET; a view that no
// cel uses is ignored.
void SwitchSet(int16_t s);

// Gives the current set view palette group g and raises COL; a group the set cannot have is
// ignored.
void SwitchPaletteGroup(int16_t g);
