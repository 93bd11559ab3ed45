// Where the playfield sits on the screen and which canvas point shows at the screen's top-left:
// the view the compositor, the display, the popups and FKiSS draw through.
#pragma once

#include <cstdint>

// Canvas point (x, y) shows at screen point (x - ScrollOriginX, y - ScrollOriginY); the display
// start always equals it.
extern int16_t ScrollOriginX;
extern int16_t ScrollOriginY;
// ViewLeft, ViewTop: the screen point where the playfield's origin lies. ViewRight, ViewBottom:
// the last screen column and row of the playfield's visible part (inclusive). Object positions
// are playfield positions plus (ViewLeft, ViewTop) once the layout has run.
extern int16_t ViewLeft;
extern int16_t ViewTop;
extern int16_t ViewRight;
extern int16_t ViewBottom;

// Scroll directions, also the ScrollFlags bits saying that the view can still go that way.
constexpr uint8_t kScrollLeft = 1, kScrollRight = 2, kScrollUp = 4, kScrollDown = 8;
extern uint8_t ScrollFlags;

// True once the layout has drawn the set, false from the layout's start until then (and before
// the first layout): a popup drawn while it is false would be seen by nobody, on a screen the
// palette has not reached yet.
extern bool SetShown;
