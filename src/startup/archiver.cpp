#include "startup/archiver.h"

#include <cstdio>

#include "pc98/programs/dos_exec.h"
#include "pc98/dos/dos_file.h"
#include "pc98/programs/dos_program_search.h"
#include "pc98/dos/dos_search.h"
#include "startup/options.h"

namespace {

constexpr const char* kArchiverNames[] = {"LHE.COM", "LFD.EXE", "LHA.EXE"};
constexpr uint8_t kArchiverCount = 3;
// The command buffer: a DOS command line holds at most 127 characters.
constexpr int kCommandSize = 128;
constexpr int kPathSize = 128;

}  // namespace

int ChooseArchiver() {
  if (ArchiverChoice < kArchiverCount) return 0;
  for (uint8_t i = 0; i < kArchiverCount; ++i) {
    if (!DosFindProgram(kArchiverNames[i]).empty()) {
      ArchiverChoice = i;
      return 0;
    }
  }
  DosPrintf(DosStderr(), "LHE.COM,LFD.EXE,LHA.EXE のどれかにパスを通して下さい。");
  return 2;
}

void RunArchiver(const char* archive) {
  char command[kCommandSize];
  int length = std::snprintf(command, sizeof command, "%s e -%s %s %s\\", kArchiverNames[ArchiverChoice],
                             ArchiverOptions, archive, WorkDirectory);
  if (length >= kCommandSize) {
    DosPrintf(DosStderr(), "\aCommand line too long (%d characters, at most %d): %s e -%s %s %s\\\n", length,
              kCommandSize - 1, kArchiverNames[ArchiverChoice], ArchiverOptions, archive, WorkDirectory);
    return;
  }
  DosPrintf(DosStdout(), ">%s\n", command);
  DosSystem(command);
}

void ExtractNestedArchives() {
  char pattern[kPathSize];
  std::snprintf(pattern, sizeof pattern, "%s\\*.LZH", WorkDirectory);
  DosFindData data;
  while (DosFindFirst(pattern, 0, data) == 0) {
    char path[kPathSize];
    if (std::snprintf(path, sizeof path, "%s\\%s", WorkDirectory, data.name) >= kPathSize) {
      DosPrintf(DosStderr(), "Can't delete %s\\%s\n", WorkDirectory, data.name);
      return;
    }
    RunArchiver(path);
    // One that stays would be found again and again.
    if (DosDelete(path) != 0) {
      DosPrintf(DosStderr(), "Can't delete %s\n", path);
      return;
    }
  }
}
