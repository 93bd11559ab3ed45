// Reading one set view's positions and palette group back from the configuration file, undoing
// the user's moves in that view.
#pragma once

#include <cstdint>

// Sets the positions of objects 1 and up in set view s, in playfield coordinates, and the view's
// palette group, as the file's set line for s gives them; a view the file has no set line for
// takes view 0's. 0 = done; 1 = the file did not open, nothing changed (the viewer, the caller,
// says so in a window).
int RestoreSetPositions(uint16_t s);
