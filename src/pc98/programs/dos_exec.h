// DOS EXEC (int 21h function 4Bh, load and execute) and system(), the command line through the
// interpreter that COMSPEC names.
#pragma once

#include <string>
#include <vector>

// Runs program, a DOS path (a built-in on Z:, or a host file), with args (args[0] is the path
// the program sees itself started as) and waits for it. A host program is started with the
// argument vector itself, never through a host shell; words holding a DOS path ("\") reach it as
// host paths. Answers the exit status (0-255), or -1 when it cannot be started: no such file, a
// batch file (only the interpreter runs those), or a file the host cannot execute.
int DosExec(const std::string& program, const std::vector<std::string>& args);

// The command line run by the interpreter named by COMSPEC ("COMSPEC /C line"). Answers the
// interpreter's exit status, or -1 when COMSPEC is not set or does not start.
int DosSystem(const std::string& commandLine);
