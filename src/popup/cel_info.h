// The right button's popup over a cel: its comment, the document or command the comment names,
// and in the COMMENT&INFO mode the cel's file, rectangle, object, priority and fix.
#pragma once

#include <cstdint>

// The popup for cel `cel` (1 or more) of the configuration directory + fileName, whose line is
// read again from the file; returns when the popup has been closed and the left button is up.
// Nothing is shown when the file does not open.
void ShowCelInfo(const char* directory, const char* fileName, uint16_t cel);
