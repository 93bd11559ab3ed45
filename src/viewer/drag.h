// Dragging an object with the mouse: the catch, the moves inside the playfield, the drop, and the
// fix values that hold objects in place until they have been caught often enough.
#pragma once

#include <cstdint>

// The limit of a free object.
constexpr int16_t kNoFixLimit = -1;

// How far, in pixels along either axis, an object with this fix value and this many catches so
// far may be pulled on its next catch before it springs back; kNoFixLimit once the catches have
// reached the fix value.
int16_t FixLimit(int16_t fix, int16_t catchCount);

// Drags object o (1 or more), caught by its cel c, while the left button stays down, raising the
// catch and drop events for c.
void DragObject(uint16_t o, uint16_t c);
