// The menu bar's restore icon: the current view's positions as the configuration file has them.
#pragma once

// Puts the objects of the current set view back where the configuration file has them, with the
// file's palette group, and redraws the playfield; a file that does not open is shown in a window.
// No event is raised.
void RestorePositions();
