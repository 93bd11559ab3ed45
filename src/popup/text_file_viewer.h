// The document viewer: a text file in a window at the pointer, scrolled a row at a time by
// pushing the pointer against the window's top or bottom edge (or with the cursor keys), a page
// at a time with SHIFT or with ROLL UP and ROLL DOWN.
#pragma once

#include <cstdint>

// Shows directory + fileName from line firstLine (from 1; 0 is the start), at most lineCount file
// lines of it (0: up to the buffer's 2000 display lines), and returns when the window has been
// closed. columns 0 means 40; rows 0 as many as there are display lines; both are cut to the
// screen, rows to the display lines as well. "Can't open %s" or "Not enough memory!" in a message
// window when the file cannot be shown.
void TextFileViewer(const char* directory, const char* fileName, int16_t firstLine, int16_t lineCount,
                    int16_t columns, int16_t rows);
