// The compositor: the only path from the set to the screen. A canvas rectangle is built in the
// work buffers from every cel of the current set view that meets it, then copied to the board.
#pragma once

#include <cstdint>

// Draws the canvas rectangle at (x, y) of w x h pixels and shows it. A rectangle that lies outside
// the visible window, or has no width or height, changes nothing.
void ComposeRect(int16_t x, int16_t y, int16_t w, int16_t h);
// Told of every ComposeRect call, with the rectangle as it was asked for, before anything is drawn;
// null unless a test listens. It lets tests check how many rectangles an operation composes, and
// which.
extern void (*ComposeRectObserver)(int16_t x, int16_t y, int16_t w, int16_t h);
// Draws the playfield's part on the screen, at the present scroll position.
void ComposeVisiblePlayfield();

// Puts every global of the subsystem back to its start value, for a new run in the same process.
void ResetRenderGlobals();
// Where the subsystem's files keep their globals' start values (base/start_values.h).
class StartValueList;
StartValueList& RenderStartValues();
