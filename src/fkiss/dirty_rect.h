// The areas a handler changed, in canvas coordinates, clipped to the playfield, and the redraw
// that merges them into at most two compositor calls.
#pragma once

#include <cstdint>

struct DirtyRect {
  // Empty: right edge 0, with edges that any real rectangle widens.
  int16_t left, top, right = 0, bottom = 0;

  DirtyRect();
  bool Empty() const { return right == 0; }
  // Widens the rectangle to take in (l, t)-(r, b), then clips it to the playfield.
  void Add(int16_t l, int16_t t, int16_t r, int16_t b);
  void AddCel(uint16_t cel);
  void AddObject(uint16_t object);
};

// Redraws what appeared (fresh) and what was left (old): one rectangle around both while they lie
// close, each on its own otherwise.
void RedrawDirty(const DirtyRect& fresh, const DirtyRect& old);

// Moves an object in the current set view by (dx, dy), never past the playfield's edges.
void MoveObjectInPlayfield(uint16_t object, int16_t dx, int16_t dy);
