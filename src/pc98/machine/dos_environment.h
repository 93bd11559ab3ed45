// The stand-in DOS's environment, made from the host's, and the host environment given back to
// host programs that DOS starts.
#pragma once

#include <string>
#include <vector>

struct DosProcess;

// The drive the stand-in's own programs are found on, and the command interpreter's name there.
constexpr char kBuiltinDrive[] = "Z:\\";
constexpr char kCommandInterpreterName[] = "COMMAND.COM";
// "Z:\NAME", the path a built-in is started by.
std::string BuiltinPath(const std::string& name);

// Copies the host environment with its paths as DOS holds them: PATH with ";" between alias
// paths; TMP and TEMP as alias paths, and TMP from TMPDIR or the system's temporary folder when
// the host sets neither (a work directory beside a read-only archive would fail); COMSPEC always
// naming the built-in command interpreter, whatever the host says.
void SetUpDosEnvironment(DosProcess& process);

// "NAME=value" entries for a host program: the DOS environment with PATH, TMP and TEMP turned
// back into host paths.
std::vector<std::string> HostEnvironment(const DosProcess& process);

// The directories of the DOS PATH, in order.
std::vector<std::string> DosPathDirectories();
