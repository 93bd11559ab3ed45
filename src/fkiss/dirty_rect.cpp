#include "fkiss/dirty_rect.h"

#include <algorithm>
#include <cstdlib>

#include "screen/display_modes.h"
#include "render/compositor.h"
#include "set/set_data.h"
#include "screen/view_layout.h"

DirtyRect::DirtyRect()
    : left(static_cast<int16_t>(ScreenWidth)), top(static_cast<int16_t>(ScreenHeight)) {}

void DirtyRect::Add(int16_t l, int16_t t, int16_t r, int16_t b) {
  left = std::min(left, l);
  top = std::min(top, t);
  right = std::max(right, r);
  bottom = std::max(bottom, b);
  left = std::max(left, ViewLeft);
  top = std::max(top, ViewTop);
  // Compared unsigned, so that an edge left of the canvas's origin counts as beyond the right.
  const auto rightEnd = static_cast<uint16_t>(ViewLeft + PlayfieldWidth);
  const auto bottomEnd = static_cast<uint16_t>(ViewTop + PlayfieldHeight);
  if (static_cast<uint16_t>(right) >= rightEnd) right = static_cast<int16_t>(rightEnd - 1);
  if (static_cast<uint16_t>(bottom) >= bottomEnd) bottom = static_cast<int16_t>(bottomEnd - 1);
}

void DirtyRect::AddCel(uint16_t c) {
  const CelRecord& cel = CelTable[c];
  const ObjectRecord& o = ObjectTable[cel.objectIndex];
  const auto l = static_cast<int16_t>(o.x[CurrentSet] + cel.xOffset);
  const auto t = static_cast<int16_t>(o.y[CurrentSet] + cel.yOffset);
  Add(l, t, static_cast<int16_t>(l + cel.width - 1), static_cast<int16_t>(t + cel.height - 1));
}

void DirtyRect::AddObject(uint16_t object) {
  const ObjectRecord& o = ObjectTable[object];
  const int16_t l = o.x[CurrentSet], t = o.y[CurrentSet];
  Add(l, t, static_cast<int16_t>(l + o.width - 1), static_cast<int16_t>(t + o.height - 1));
}

namespace {

void Compose(const DirtyRect& r) {
  ComposeRect(r.left, r.top, static_cast<int16_t>(r.right - r.left + 1), static_cast<int16_t>(r.bottom - r.top + 1));
}

}  // namespace

void RedrawDirty(const DirtyRect& fresh, const DirtyRect& old) {
  if (!fresh.Empty() && !old.Empty()) {
    if (std::abs(fresh.left - old.left) <= fresh.right - fresh.left &&
        std::abs(fresh.top - old.top) <= fresh.bottom - fresh.top) {
      DirtyRect both = fresh;
      both.Add(old.left, old.top, old.right, old.bottom);
      Compose(both);
    } else {
      Compose(fresh);
      Compose(old);
    }
  } else if (!fresh.Empty()) {
    Compose(fresh);
  } else if (!old.Empty()) {
    Compose(old);
  }
}

void MoveObjectInPlayfield(uint16_t object, int16_t dx, int16_t dy) {
  ObjectRecord& o = ObjectTable[object];
  int16_t& x = o.x[CurrentSet];
  int16_t& y = o.y[CurrentSet];
  const int16_t w = static_cast<int16_t>(o.width), h = static_cast<int16_t>(o.height);
  const int16_t l = ViewLeft, t = ViewTop;
  const auto rightEnd = static_cast<uint16_t>(ViewLeft + PlayfieldWidth);
  const auto bottomEnd = static_cast<uint16_t>(ViewTop + PlayfieldHeight);
  if (dx > 0 && static_cast<uint16_t>(x + dx + w) >= rightEnd) {
    x = static_cast<int16_t>(rightEnd - w);
  } else if (dx < 0 && x + dx < l) {
    x = l;
  } else {
    x = static_cast<int16_t>(x + dx);
  }
  if (dy > 0 && static_cast<uint16_t>(y + dy + h) > bottomEnd) {
    y = static_cast<int16_t>(bottomEnd - h);
  } else if (dy < 0 && y + dy < t) {
    y = t;
  } else {
    y = static_cast<int16_t>(y + dy);
  }
}
