// One drag of a test object, from the catch to the return of DragObject, and what it did.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "drag/drag_fixture.h"
#include "viewer/drag.h"

namespace drag_fixture {

// Object 1 (cel 1): 8-bit, 40 x 30, colour 7, at canvas (200, 200), caught at (210, 210).
constexpr int16_t kObjectX = 200, kObjectY = 200, kObjectW = 40, kObjectH = 30;
constexpr int16_t kGrabX = 210, kGrabY = 210;
constexpr uint8_t kObjectColour = 7;

inline PlacedCel TestObject() {
  return {kisswriter::Cel::Filled(8, kObjectW, kObjectH, kObjectColour), kObjectX, kObjectY, 0};
}

struct DragResult {
  int dx = 0, dy = 0;      // where the object ended, from where it was caught
  int farthest = 0;        // the largest distance along either axis seen at any yield point meanwhile
  bool stillHeld = false;  // the left button was still down when DragObject returned
  bool grabbed = false;    // the left button caught the object, and DragObject ran
};

// Catches object 1 at (grabX, grabY) with the left button, plays `script` and drags; returns once
// the script has run to its end.
inline DragResult DragWith(const std::string& script, int16_t grabX = kGrabX, int16_t grabY = kGrabY) {
  ObjectRecord& o = ObjectTable[1];
  const int16_t x0 = o.x[CurrentSet], y0 = o.y[CurrentSet];
  auto farthest = std::make_shared<int>(0);
  OnEveryYield([farthest, x0, y0] {
    const ObjectRecord& now = ObjectTable[1];
    *farthest = std::max({*farthest, std::abs(now.x[CurrentSet] - x0), std::abs(now.y[CurrentSet] - y0)});
  });
  DragResult r;
  if (!HoldLeftAt(grabX, grabY)) return r;
  const auto player = PlayMouse(script);
  r.grabbed = true;
  DragObject(1, 1);
  r.stillHeld = LeftButtonDown() != 0;
  FinishPlaying(*player);
  r.dx = o.x[CurrentSet] - x0;
  r.dy = o.y[CurrentSet] - y0;
  r.farthest = *farthest;
  return r;
}

}  // namespace drag_fixture
