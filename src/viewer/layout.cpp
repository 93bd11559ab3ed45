#include "viewer/layout.h"

#include "screen/display_modes.h"
#include "display/hand_cursors.h"
#include "display/screen.h"
#include "fkiss/fkiss.h"
#include "input/mouse.h"
#include "render/compositor.h"
#include "render/palette_upload.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "menubar/menu_bar.h"

namespace {

constexpr int16_t kScrollStep = 8;
// Rows kept free at the top of the screen for the menu bar.
constexpr int16_t kMenuBarRoom = 40;

// Centres the playfield's extent on the screen's, or starts it at 0 when it does not fit, in
// which case the view can scroll that way. Returns whether it fits.
bool Place(uint16_t screen, uint16_t playfield, int16_t& first, int16_t& last) {
  if (screen >= playfield) {
    first = static_cast<int16_t>((screen - playfield) / 2);
    last = static_cast<int16_t>(first + playfield - 1);
    return true;
  }
  first = 0;
  last = static_cast<int16_t>(screen - 1);
  return false;
}

void MakeRoomForMenuBar() {
  if (ViewTop >= kMenuBarRoom) return;
  const int16_t spare = static_cast<int16_t>(ScreenHeight - PlayfieldHeight);
  if (spare >= kMenuBarRoom) {
    ViewBottom = static_cast<int16_t>(ViewBottom + kMenuBarRoom - ViewTop);
    ViewTop = kMenuBarRoom;
  } else {
    // Too little room for the whole bar: the playfield moves down by its own top margin, which
    // brings it to the bottom of the screen; one taller than the screen stays at the top.
    ViewBottom = static_cast<int16_t>(ViewBottom + ViewTop);
    ViewTop = static_cast<int16_t>(ViewTop + ViewTop);
  }
}

void ConvertPositionsToCanvas() {
  for (uint16_t i = 1; i < ObjectCount; ++i) {
    ObjectRecord& o = ObjectTable[i];
    for (uint16_t s = 0; s < SetCount; ++s) {
      o.x[s] = static_cast<int16_t>(o.x[s] + ViewLeft);
      o.y[s] = static_cast<int16_t>(o.y[s] + ViewTop);
    }
  }
}

void MoveMenuBar(int16_t dx, int16_t dy) {
  ObjectRecord& bar = ObjectTable[0];
  for (uint16_t s = 0; s < kMaxSetViews; ++s) {
    bar.x[s] = static_cast<int16_t>(bar.x[s] + dx);
    bar.y[s] = static_cast<int16_t>(bar.y[s] + dy);
  }
}

void PlaceMenuBar() {
  ObjectRecord& bar = ObjectTable[0];
  for (uint16_t s = 0; s < kMaxSetViews; ++s) {
    bar.x[s] = static_cast<int16_t>((ScreenWidth - CelTable[0].width) / 2);
    bar.y[s] = 0;
  }
}

// Whether the view can still go right or down: the last visible canvas column or row is short of
// the playfield's last one. Compared unsigned, as the edges of a playfield are never negative.
bool MoreToTheRight() {
  return static_cast<uint16_t>(ViewRight + ScrollOriginX) < static_cast<uint16_t>(PlayfieldWidth - 1);
}
bool MoreBelow() {
  return static_cast<uint16_t>(ViewBottom + ScrollOriginY) < static_cast<uint16_t>(PlayfieldHeight - 1);
}

// One step's distances towards the direction, or 0 at the end; the pointer goes back one pixel
// inside the edge, so that only a further push brings it there again.
void StepTowards(uint8_t direction, int16_t& dx, int16_t& dy) {
  int16_t mx, my;
  MouseGetPos(mx, my);
  dx = dy = 0;
  switch (direction) {
    case kScrollLeft:
      if (ScrollOriginX > 0) dx = -kScrollStep;
      mx = static_cast<int16_t>(MouseState.MouseMinX + 1);
      break;
    case kScrollRight:
      if (MoreToTheRight()) dx = kScrollStep;
      mx = static_cast<int16_t>(MouseState.MouseMaxX - 1);
      break;
    case kScrollUp:
      if (ScrollOriginY > 0) dy = -kScrollStep;
      my = static_cast<int16_t>(MouseState.MouseMinY + 1);
      break;
    case kScrollDown:
      if (MoreBelow()) dy = kScrollStep;
      my = static_cast<int16_t>(MouseState.MouseMaxY - 1);
      break;
    default: break;
  }
  MouseSetPos(mx, my);
}

// The last step may be shorter: neither origin goes below 0 nor shows past the playfield's end.
void ClampStep(int16_t& dx, int16_t& dy) {
  if (ScrollOriginX + dx < 0) dx = static_cast<int16_t>(-ScrollOriginX);
  if (ScrollOriginY + dy < 0) dy = static_cast<int16_t>(-ScrollOriginY);
  const uint16_t rightEnd = static_cast<uint16_t>(ViewLeft + PlayfieldWidth);
  if (static_cast<uint16_t>(ViewRight + ScrollOriginX + dx) >= rightEnd) {
    dx = static_cast<int16_t>(rightEnd - 1 - (ViewRight + ScrollOriginX));
  }
  const uint16_t bottomEnd = static_cast<uint16_t>(ViewTop + PlayfieldHeight);
  if (static_cast<uint16_t>(ViewBottom + ScrollOriginY + dy) >= bottomEnd) {
    dy = static_cast<int16_t>(bottomEnd - 1 - (ViewBottom + ScrollOriginY));
  }
}

// The strip that came into view, one row or column wider than the distance, so that the edge
// pixel of the old picture is drawn again with its new neighbours.
void ComposeUncoveredStrip(int16_t dx, int16_t dy) {
  const int16_t l = static_cast<int16_t>(ViewLeft + ScrollOriginX);
  const int16_t r = static_cast<int16_t>(ViewRight + ScrollOriginX);
  const int16_t t = static_cast<int16_t>(ViewTop + ScrollOriginY);
  const int16_t b = static_cast<int16_t>(ViewBottom + ScrollOriginY);
  const int16_t width = static_cast<int16_t>(r - l + 1);
  if (dy > 0) ComposeRect(l, static_cast<int16_t>(b - dy), width, static_cast<int16_t>(dy + 1));
  if (dy < 0) ComposeRect(l, t, width, static_cast<int16_t>(1 - dy));
  // Display lines follow one another in memory, so once the view has moved sideways the last
  // columns of the row above the playfield show the first columns of the playfield's top line,
  // and the first columns of the row below it the last columns of its bottom line. A column
  // strip takes both rows in as well, which gives them their border colour back.
  const int16_t columnTop = ViewTop > 0 ? static_cast<int16_t>(t - 1) : t;
  const int16_t columnBottom = ViewBottom < ScreenHeight - 1 ? static_cast<int16_t>(b + 1) : b;
  const int16_t height = static_cast<int16_t>(columnBottom - columnTop + 1);
  if (dx > 0) ComposeRect(static_cast<int16_t>(r - dx), columnTop, static_cast<int16_t>(dx + 1), height);
  if (dx < 0) ComposeRect(l, columnTop, static_cast<int16_t>(1 - dx), height);
}

bool StillPushing(uint8_t direction) {
  if (ViewerFlags & kFlagScrollNeedsLeft) return LeftButtonDown();
  int16_t mx, my;
  MouseGetPos(mx, my);
  switch (direction) {
    case kScrollLeft: return mx == MouseState.MouseMinX;
    case kScrollRight: return mx == MouseState.MouseMaxX;
    case kScrollUp: return my == MouseState.MouseMinY;
    case kScrollDown: return my == MouseState.MouseMaxY;
    default: return false;
  }
}

void UpdateScrollFlags() {
  ScrollFlags = 0;
  if (ScrollOriginX > 0) ScrollFlags |= kScrollLeft;
  if (ScrollOriginY > 0) ScrollFlags |= kScrollUp;
  if (MoreToTheRight()) ScrollFlags |= kScrollRight;
  if (MoreBelow()) ScrollFlags |= kScrollDown;
}

}  // namespace

void LayoutAndShow() {
  SetShown = false;
  ScrollFlags = 0;
  ScrollOriginX = ScrollOriginY = 0;
  SetDisplayStart(0, 0);

  if (!Place(ScreenWidth, PlayfieldWidth, ViewLeft, ViewRight)) ScrollFlags |= kScrollRight;
  if (!Place(ScreenHeight, PlayfieldHeight, ViewTop, ViewBottom)) ScrollFlags |= kScrollDown;
  MakeRoomForMenuBar();

  ConvertPositionsToCanvas();
  PlaceMenuBar();

  // After a mode change or another configuration the cursor may still show; the pixels kept
  // under it belong to the picture about to be cleared and must not come back later.
  HideCursor();
  FillVram(static_cast<uint8_t>(BorderColorIndex));
  MouseSetLimits(0, 0, static_cast<int16_t>(ScreenWidth - 1), static_cast<int16_t>(ScreenHeight - 1));
  MouseSetPos(static_cast<int16_t>(ScreenWidth / 2), static_cast<int16_t>(ScreenHeight / 2));
  SetCursorShape(PointingHand.andMask, PointingHand.xorMask);

  FkissRaise(kEventInitialize, 0);
  UploadPalette(SetPaletteGroups[CurrentSet]);
  ComposeRect(ViewLeft, ViewTop, static_cast<int16_t>(ViewRight - ViewLeft + 1),
              static_cast<int16_t>(ViewBottom - ViewTop + 1));
  ComposeMenuBar();
  SetShown = true;

  int16_t mx, my;
  MouseGetPos(mx, my);
  ShowCursor(mx, my);

  FkissRaise(kEventBegin, 0);
  FkissRaiseVersionEvents();
  FkissRaise(kEventSet, CurrentSet);
  FkissRaise(kEventCol, SetPaletteGroups[CurrentSet]);
}

void ScrollView(uint8_t direction) {
  const bool needsLeft = ViewerFlags & kFlagScrollNeedsLeft;
  if (needsLeft && !LeftButtonDown()) return;

  // The picture moves under the cursor, and what it keeps under itself would go back at the
  // wrong place; the loop draws it again at its next poll.
  HideCursor();
  // The bar stays at the top of the screen, not of the canvas, so it leaves while the view moves.
  const uint16_t barMask = CelTable[0].setMask;
  if (barMask != 0) {
    CelTable[0].setMask = 0;
    ComposeMenuBar();
  }

  const int16_t oldX = ScrollOriginX, oldY = ScrollOriginY;
  for (;;) {
    int16_t dx, dy;
    StepTowards(direction, dx, dy);
    if (dx == 0 && dy == 0) break;
    ClampStep(dx, dy);
    ScrollOriginX = static_cast<int16_t>(ScrollOriginX + dx);
    ScrollOriginY = static_cast<int16_t>(ScrollOriginY + dy);
    SetDisplayStart(ScrollOriginX, ScrollOriginY);
    ComposeUncoveredStrip(dx, dy);
    if (!StillPushing(direction)) break;
  }
  if (needsLeft) {
    while (LeftButtonDown()) {
      int16_t mx, my;
      MouseGetPos(mx, my);
      ShowCursor(mx, my);
    }
  }

  MoveMenuBar(static_cast<int16_t>(ScrollOriginX - oldX), static_cast<int16_t>(ScrollOriginY - oldY));
  CelTable[0].setMask = barMask;
  if (barMask != 0) ComposeMenuBar();
  UpdateScrollFlags();
}
