#include "run/archiver.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pc98/programs/dos_exec.h"
#include "pc98/dos/dos_file.h"
#include "pc98/programs/dos_program_search.h"
#include "pc98/dos/dos_search.h"
#include "popup/program_consent.h"
#include "startup/archive_state.h"
#include "startup/options.h"
#include "startup/work_directory.h"

namespace {

constexpr const char* kArchiverNames[] = {"LHE.COM", "LFD.EXE", "LHA.EXE"};
constexpr uint8_t kArchiverCount = 3;
// The command buffer: a DOS command line holds at most 127 characters.
constexpr int kCommandSize = 128;
constexpr int kPathSize = 128;
// Archives inside archives are followed this deep, and the work directory as a whole takes what
// one archive may write: 1 GiB, or 200 times the size of the archives the user named.
constexpr int kMostNesting = 8;
constexpr uint64_t kMostWorkBytes = uint64_t{1} << 30;
constexpr uint64_t kMostWorkRatio = 200;
constexpr char kHeldExtension[] = ".$$$";

// false when the archives have written more than allowed in all, and archive is not to be
// extracted (said).
bool WithinLimit(const char* archive) {
  if (ArchiveBytesWritten <= ArchiveBytesAllowed) return true;
  DosPrintf(DosStderr(),
            "\a%s: the archives wrote more than 1 GiB or 200 times their own size in all; not extracted\n", archive);
  return false;
}

// Runs the archiver, counting what it adds to the work directory.
void ExtractCounted(const char* archive) {
  uint64_t before = WorkDirectoryBytes();
  RunArchiver(archive);
  uint64_t after = WorkDirectoryBytes();
  if (after > before) ArchiveBytesWritten += after - before;
}

// The names of the .LZH files in the work directory, as one search finds them.
std::vector<std::string> NestedArchives() {
  char pattern[kPathSize];
  std::snprintf(pattern, sizeof pattern, "%s\\*.LZH", WorkDirectory);
  std::vector<std::string> names;
  DosFindData data;
  for (int found = DosFindFirst(pattern, 0, data); found == 0; found = DosFindNext(data)) names.push_back(data.name);
  return names;
}

// An archiver reads a word that begins with "-" as one of its options: an archive named
// "-X.LZH" goes to it as ".\-X.LZH".
const char* NotAnOption(const char* word) { return word[0] == '-' ? ".\\" : ""; }

// Where the search finds archiver i, or an empty string.
std::string ArchiverPath(uint8_t i) { return DosFindProgram(kArchiverNames[i]); }

// One the search finds in the current folder came with the set, as a downloaded set is unpacked
// where it was saved: it runs only with the user's consent. The interpreter's own search finds
// the same file, as nothing changes the current folder in between.
bool MayUse(const std::string& path) { return path.empty() || ConsentToProgram("", path.c_str(), path.c_str()); }

}  // namespace

int ChooseArchiver() {
  // /a names the archiver; one that is nowhere is still run by its name, and the interpreter says so.
  if (ArchiverChoice < kArchiverCount) {
    if (MayUse(ArchiverPath(ArchiverChoice))) return 0;
  } else {
    // A refused archiver is passed over for the next one.
    for (uint8_t i = 0; i < kArchiverCount; ++i) {
      const std::string path = ArchiverPath(i);
      if (!path.empty() && MayUse(path)) {
        ArchiverChoice = i;
        return 0;
      }
    }
  }
  DosPrintf(DosStderr(), "LHE.COM,LFD.EXE,LHA.EXE のどれかにパスを通して下さい。");
  return 2;
}

void RunArchiver(const char* archive) {
  char command[kCommandSize];
  int length = std::snprintf(command, sizeof command, "%s e -%s %s%s %s\\", kArchiverNames[ArchiverChoice],
                             ArchiverOptions, NotAnOption(archive), archive, WorkDirectory);
  if (length >= kCommandSize) {
    DosPrintf(DosStderr(), "\aCommand line too long (%d characters, at most %d): %s e -%s %s%s %s\\\n", length,
              kCommandSize - 1, kArchiverNames[ArchiverChoice], ArchiverOptions, NotAnOption(archive), archive,
              WorkDirectory);
    return;
  }
  DosPrintf(DosStdout(), ">%s\n", command);
  DosSystem(command);
}

void ExtractGivenArchive(const char* archive) {
  DosFindData data;
  uint64_t size = DosFindFirst(archive, 0, data) == 0 ? data.size : 0;
  ArchiveBytesAllowed += size * kMostWorkRatio;
  if (ArchiveBytesAllowed > kMostWorkBytes) ArchiveBytesAllowed = kMostWorkBytes;
  if (WithinLimit(archive)) ExtractCounted(archive);
}

void ExtractNestedArchives() {
  // Each round takes the archives that the round before brought out, so that an archive that
  // holds itself, or a chain of them, ends after the deepest round that is allowed.
  for (int depth = 1;; ++depth) {
    std::vector<std::string> names = NestedArchives();
    if (names.empty()) return;
    for (const std::string& name : names) {
      char path[kPathSize], held[kPathSize];
      if (std::snprintf(path, sizeof path, "%s\\%s", WorkDirectory, name.c_str()) >= kPathSize) {
        DosPrintf(DosStderr(), "Can't delete %s\\%s\n", WorkDirectory, name.c_str());
        return;
      }
      if (depth > kMostNesting) {
        DosPrintf(DosStderr(), "\a%s: nested more than %d archives deep; not extracted\n", path, kMostNesting);
        return;
      }
      if (!WithinLimit(path)) return;
      // An entry of the archive's own name must neither be written over the archive while it is
      // read nor be deleted with it: the archive is read under a name of its own, when that is free.
      // The search matched "*.LZH": the last four characters are the extension.
      std::memcpy(held, path, sizeof path);
      std::memcpy(held + std::strlen(held) - std::strlen(kHeldExtension), kHeldExtension, sizeof kHeldExtension);
      const char* source = DosRename(path, held) == 0 ? held : path;
      ExtractCounted(source);
      // One that stays would be found again and again.
      if (DosDelete(source) != 0) {
        DosPrintf(DosStderr(), "Can't delete %s\n", source);
        return;
      }
    }
  }
}
