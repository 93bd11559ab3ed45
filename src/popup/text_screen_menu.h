// A menu on the PC-98's own text screen, for a question that comes while no set is on the
// monitor: before the graphics screen takes over, or while a set is laid out and not yet drawn.
#pragma once

#include <cstdint>

// The n items in a box in the middle of the text screen, columns characters wide, chosen as a
// popup menu is (ChooseRow): with the mouse, whose row is the highlighted one, or with the keys.
// While it is open the monitor shows the PC-98's picture and the mouse is listened to (installed
// for the time of the menu if the viewer has not yet done so); the text under the box, the
// pointer and its limits are put back afterwards. The chosen index, or -1.
int16_t TextScreenMenu(const char* const* items, int16_t n, int16_t columns);
