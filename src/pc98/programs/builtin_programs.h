// The programs the stand-in carries itself, found by the program search on the drive Z: when no
// file of their name is there: the command interpreter and the LZH archivers.
#pragma once

#include <string>
#include <vector>

#include "pc98/machine/dos_environment.h"

// A built-in program's main: args[0] is the path it was started as; answers the exit status.
using BuiltinMain = int (*)(const std::vector<std::string>& args);

// The built-in that answers to this file name (any case, extension included), or null. The
// archivers answer only while the machine's profile has them.
BuiltinMain FindBuiltin(const std::string& name);
// The built-in that a path on Z: names, or null.
BuiltinMain BuiltinAt(const std::string& dosPath);
