// What every fuzz target shares: a fresh program and machine for each input, a private temporary
// folder that the input's files are served from, and the program's start-up as the readers need it.
//
// A target for another reader is a few lines: FuzzStart(), ServeFile() or ServeFiles() for what it
// reads, then the reader itself (or RunFuzzedProgram for the whole program), e.g. for an archive:
//   FuzzStart(); ServeFile("SET.LZH", input); RunFuzzedProgram({FuzzFile("SET.LZH")});
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pc98/core/profile.h"

// The default machine without its accelerator board and with 4 MB of expanded memory: the readers
// never reach the display, and such a machine is built many times faster.
Profile ReaderProfile();

// Returns the program and the machine to their start state (ResetProgram), with the console kept
// quiet, and empties the folder. Call first for every input.
void FuzzStart(const Profile& profile = ReaderProfile());

// The folder every file of an input goes to; it is also TMP and, from FuzzStart on, the current
// directory (so a target's corpus and artifact paths must be absolute), and it is removed when the
// target ends. Names are kept to DOS names, so nothing lands outside it.
const std::string& FuzzFolder();
// FuzzFolder() + "/" + name.
std::string FuzzFile(const std::string& name);

// Writes one file into the folder. False when the name is no plain DOS file name.
bool ServeFile(const std::string& name, std::string_view content);

// Splits an input into files and serves them. The input is the first file's content, then any
// number of files, each introduced by a line "@@@ NAME" (kFileMark, the name, a newline):
//   #0 a.cel *0 :0\n%p.kcf\n$0 0,0\n@@@ A.CEL\n<cel bytes>\n@@@ P.KCF\n<palette bytes>
// A file whose name is no plain DOS file name is dropped.
constexpr std::string_view kFileMark = "\n@@@ ";
void ServeFiles(const std::string& firstName, std::string_view input);
// The same pieces joined, as a corpus file is written.
std::string JoinFiles(const std::string& first, const std::vector<std::pair<std::string, std::string>>& files);

// The program's start-up up to the first reader, then the reader's three passes on the served
// configuration: the cel file scan, the counting pass and, with the work buffers taken, the load
// pass. Gives the code of the first pass that fails, 0 when the set loaded.
int LoadFuzzedSet(const std::string& cnfName);

// Runs the whole program with these arguments; ESC is typed ahead so that the viewer quits.
int RunFuzzedProgram(const std::vector<std::string>& args);

// Input as a string, for the targets' own use.
inline std::string_view InputText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
