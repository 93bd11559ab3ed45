// The pages the window shows on the PC-98's text screen between runs, waiting for the user: the
// start page, and what a run that failed printed.
#pragma once

#include <string>

#include "host/sdl/sdl_window.h"
#include "host/pages/start_page.h"

// Whether the current folder holds a configuration the program would find by itself.
bool FolderHasConfiguration();

// Shows the start page (drawn on the machine's text screen) until the user chooses: returns the
// entry clicked, or chosen with the cursor keys and Enter, or a set dropped on the window; ""
// after ESC, the window's close or a signal.
std::string ShowStartPage(SdlWindow& window, StartPage& page);

// Shows the text screen with what the run printed, and a line that says what now, until a key,
// a click, the window's close or a signal (""), or a set dropped on the window (its path).
std::string ShowMessages(SdlWindow& window);
