// The window's title: the program's name, the configuration the program opened, and what to do
// while the mouse is released.
#pragma once

#include <string>

// The configuration a file the program opened stands for: the file's own name when it is a
// ".cnf" file (in any case) opened for reading only, else "".
std::string OpenedConfiguration(const std::string& hostPath, const char* mode);

// "MODAVU — NAME.CNF", or "MODAVU" while no configuration was opened; a note follows when there
// is one ("— right button: comments"), and while the mouse is not grabbed, "— click to grab the
// mouse".
std::string WindowTitle(const std::string& configuration, const std::string& note, bool grabbed);
