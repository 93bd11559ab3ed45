// The viewer's layout: placing the playfield on the screen and showing it, and scrolling a
// playfield larger than the screen.
#pragma once

#include <cstdint>

#include "screen/view_layout.h"

// Places the playfield on the screen, moves the positions into canvas coordinates, clears the
// screen to the border colour and shows the set; raises INITIALIZE, BEGIN, SET and COL.
void LayoutAndShow();

// Scrolls in steps of 8 pixels towards `direction` (one of kScroll...) while the pointer is
// pushed against that edge (with /l: while the left button is held), drawing only the strip
// that comes into view.
void ScrollView(uint8_t direction);
