#include "viewer/drag.h"

#include <algorithm>
#include <cstdlib>

#include "screen/display_modes.h"
#include "display/hand_cursors.h"
#include "display/screen.h"
#include "fkiss/attachment.h"
#include "fkiss/fkiss.h"
#include "fkiss/restriction.h"
#include "fkiss/set_hints.h"
#include "input/mouse.h"
#include "popup/window.h"
#include "render/compositor.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "viewer/layout.h"

namespace {

// While dragging, the grabbing hand is drawn this far above the pointer, so that it holds the
// object rather than covering the point that was caught.
constexpr int16_t kGrabLift = 3;

// Confines the pointer so that the object's extent (w x h), held at the grab offset, stays inside
// the visible part of the playfield; the view does not scroll during a drag. Right and bottom are
// compared unsigned, so that a negative one (an object larger than the playfield) falls back to
// the screen's edge.
void ConfinePointer(int16_t grabX, int16_t grabY, int16_t w, int16_t h) {
  const int16_t left = ScrollOriginX > grabX ? int16_t{0} : static_cast<int16_t>(ViewLeft + grabX - ScrollOriginX);
  const int16_t top = ScrollOriginY > grabY ? int16_t{0} : static_cast<int16_t>(ViewTop + grabY - ScrollOriginY);
  auto right = static_cast<int16_t>(ViewLeft + PlayfieldWidth - 1 + grabX - (w - 1) - ScrollOriginX);
  if (static_cast<uint16_t>(right) >= ScreenWidth) right = static_cast<int16_t>(ScreenWidth - 1);
  auto bottom = static_cast<int16_t>(ViewTop + PlayfieldHeight - 1 + grabY - (h - 1) - ScrollOriginY);
  if (static_cast<uint16_t>(bottom) >= ScreenHeight) bottom = static_cast<int16_t>(ScreenHeight - 1);
  MouseSetLimits(left, top, right, bottom);
}

// Composes the object's old and new place: one rectangle around both while they are close, the
// two on their own once it jumped further than its own size, so that the area between them is
// not composed for nothing.
void Redraw(int16_t x, int16_t y, int16_t prevX, int16_t prevY, int16_t w, int16_t h) {
  const auto uw = static_cast<int16_t>(w + std::abs(x - prevX));
  const auto uh = static_cast<int16_t>(h + std::abs(y - prevY));
  if (uw > 2 * w || uh > 2 * h) {
    ComposeRect(x, y, w, h);
    ComposeRect(prevX, prevY, w, h);
  } else {
    ComposeRect(std::min(x, prevX), std::min(y, prevY), uw, uh);
  }
}

}  // namespace

void DragObject(uint16_t o, uint16_t c) {
  ObjectRecord& object = ObjectTable[o];
  const bool showPosition = ViewerFlags & kFlagRightInfo;
  const bool cursorHidden = ViewerFlags & kFlagHideMouseOnDrag;

  int16_t mx, my;
  MouseGetPos(mx, my);
  const int16_t origX = object.x[CurrentSet], origY = object.y[CurrentSet];
  const auto grabX = static_cast<int16_t>(mx + ScrollOriginX - origX);
  const auto grabY = static_cast<int16_t>(my + ScrollOriginY - origY);
  const auto w = static_cast<int16_t>(object.width), h = static_cast<int16_t>(object.height);

  if (showPosition) ShowDragPosition(origX, origY);
  SetCursorShape(GrabbingHand.andMask, GrabbingHand.xorMask);
  ShowCursor(mx, static_cast<int16_t>(my - kGrabLift));
  if (cursorHidden) HideCursor();

  const int16_t limit = FixLimit(object.fix, object.catchCount);
  const bool fixed = limit != kNoFixLimit;
  const uint8_t caughtIn = CurrentSet;
  DraggedObject = o;
  if (fixed) {
    FkissRaise(kEventFixCatch, c);
    // A fix at or above the set's maxfix is never worn down.
    if (!PermanentlyFixed(object.fix)) ++object.catchCount;
  }
  FkissRaise(kEventCatch, c);
  FkissRaise(kEventPress, c);
  // A catch handler that switched the set view (a button that turns the page) leaves the object
  // where the new view has it: the grab offset belongs to the view it was caught in, so the drag
  // ends here as if the button had been let go.
  const bool viewSwitched = CurrentSet != caughtIn;
  if (!viewSwitched) ConfinePointer(grabX, grabY, w, h);

  // The test comes after a whole step, so the step that ends the drag still draws.
  bool cutOff = false;
  for (bool done = viewSwitched; !done;) {
    FkissServiceTimers();
    // A handler that gave the free object a fix value (setfix) holds it where it is now.
    if (!fixed && FixLimit(object.fix, object.catchCount) != kNoFixLimit) {
      cutOff = true;
      break;
    }
    MouseGetPos(mx, my);
    FkissServiceInput(mx, my);
    // The handlers of the alarms serviced above may switch the set view, so the position is looked
    // up afresh at every step.
    int16_t& x = object.x[CurrentSet];
    int16_t& y = object.y[CurrentSet];
    const int16_t prevX = x, prevY = y;
    x = static_cast<int16_t>(mx + ScrollOriginX - grabX);
    y = static_cast<int16_t>(my + ScrollOriginY - grabY);
    // A range the script confined the object to holds it there while the pointer goes on.
    KeepInRestriction(o);
    // A fixed object pulled too far springs back and is let go; released, it returns anyway.
    if (fixed && (std::abs(x - origX) > limit || std::abs(y - origY) > limit)) {
      x = origX;
      y = origY;
      done = true;
    }
    if (!LeftButtonDown()) {
      done = true;
      if (fixed) {
        x = origX;
        y = origY;
      }
    }
    if (x == prevX && y == prevY) continue;
    // Pulled away from its parent, an attached object comes loose; what is attached to it follows.
    DraggedAway(o);
    const std::vector<MovedObject> followers =
        MoveFollowers(o, static_cast<int16_t>(x - prevX), static_cast<int16_t>(y - prevY));
    Redraw(x, y, prevX, prevY, w, h);
    for (const MovedObject& f : followers) {
      const ObjectRecord& follower = ObjectTable[f.object];
      Redraw(follower.x[CurrentSet], follower.y[CurrentSet], f.fromX, f.fromY, static_cast<int16_t>(follower.width),
             static_cast<int16_t>(follower.height));
    }
    if (showPosition) ShowDragPosition(x, y);
    if (!cursorHidden) ShowCursor(mx, static_cast<int16_t>(my - kGrabLift));
    FkissObjectMoved(o, prevX, prevY);
    for (const MovedObject& f : followers) FkissObjectMoved(f.object, f.fromX, f.fromY);
  }

  if (showPosition) HideDragPosition();
  MouseSetLimits(0, 0, static_cast<int16_t>(ScreenWidth - 1), static_cast<int16_t>(ScreenHeight - 1));
  SetCursorShape(PointingHand.andMask, PointingHand.xorMask);

  FkissRaise(kEventDrop, c);
  if (fixed || cutOff) FkissRaise(object.catchCount == object.fix ? kEventUnfix : kEventFixDrop, c);
  FkissRaise(kEventRelease, c);
  DraggedObject = 0;
}
