#include "popup/program_consent.h"

#include <string>

#include "popup/command_consent.h"
#include "pc98/dos/dos_file.h"
#include "startup/path_parts.h"

namespace {

// Long enough for the host's folders, which DOS paths stand for here.
constexpr int kTrueNameSize = 1024;

// The true name of a folder, or an empty string for one that does not exist.
std::string FolderTrueName(const std::string& folder) {
  char name[kTrueNameSize];
  return DosTrueName(folder.empty() ? "." : folder.c_str(), name, sizeof name) ? name : "";
}

}  // namespace

bool ProgramLiesWithTheSet(const char* setDirectory, const char* programPath) {
  const std::string folder = FolderTrueName(std::string(programPath, FileNamePart(programPath)));
  // A folder that cannot be named cannot be told from the set's: it is taken for the set's.
  if (folder.empty()) return true;
  if (folder == FolderTrueName("")) return true;
  return setDirectory[0] != '\0' && folder == FolderTrueName(setDirectory);
}

bool ConsentToProgram(const char* setDirectory, const char* programPath, const char* commandLine) {
  return !ProgramLiesWithTheSet(setDirectory, programPath) || ConsentToCommand(commandLine);
}
