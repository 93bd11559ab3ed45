// The message window: a few lines of text (a comment, a cel's information, an error) at the
// pointer, until the user presses a mouse button or ESC.
#pragma once

#include <cstdint>
#include <initializer_list>

// Shows the lines and returns when the window has been closed. With columns or rows 0 the window
// is sized to the text: as wide as the longest line, but 40 columns when a line is longer, and a
// row more for every further 40 characters of such a line. The first line starts at the top and
// wraps below itself; the others fill the bottom rows. A window the save memory cannot hold
// loses its last rows, and what does not fit is not shown. A line is shown up to its 253rd
// character, as long as the longest a configuration line can hold.
void MessageWindow(int16_t columns, int16_t rows, std::initializer_list<const char*> lines);
