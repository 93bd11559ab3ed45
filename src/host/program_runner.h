// Runs the program on the current machine as DOS would start it, and gives its exit status.
#pragma once

#include <string>
#include <vector>

// args[0] is the program's own path; the other words that name host paths are given as alias
// paths (dos_alias.h). Returns the exit status, whether the program returned or
// called exit.
int RunProgram(const std::vector<std::string>& args);
