// Dragging an object with the mouse: the catch, the moves inside the playfield, the drop, and the
// fix values that hold objects in place until they have been caught often enough.
#pragma once

#include <cstdint>

#include "set/fix_limit.h"

// Drags object o (1 or more), caught by its cel c, while the left button stays down, raising the
// catch and drop events for c.
void DragObject(uint16_t o, uint16_t c);
