#include "startup/work_directory.h"

#include <cstdio>
#include <cstring>

#include "pc98/dos/dos_file.h"
#include "pc98/machine/dos_process.h"
#include "pc98/dos/dos_search.h"
#include "set/set_data.h"
#include "startup/archive_state.h"
#include "startup/options.h"
#include "startup/path_parts.h"

namespace {

constexpr char kWorkName[] = "ZEBTMP$0";
constexpr int kNameTries = 9;
constexpr int kPathSize = 128;
// The configuration's directory is the work directory and a "\": it must fit there whole.
constexpr size_t kLongestWorkDirectory = kCnfDirectorySize - 2;

// Calls visit(path, entry) for every entry of the tree below directory, a directory's entries
// before the directory itself.
template <typename Visit>
void WalkTree(const char* directory, const Visit& visit) {
  char pattern[kPathSize];
  std::snprintf(pattern, sizeof pattern, "%s\\*.*", directory);
  DosFindData data;
  for (int found = DosFindFirst(pattern, kAttrDirectory, data); found == 0; found = DosFindNext(data)) {
    if (!std::strcmp(data.name, ".") || !std::strcmp(data.name, "..")) continue;
    char path[kPathSize];
    // A path cut short would name another file.
    if (std::snprintf(path, sizeof path, "%s\\%s", directory, data.name) >= kPathSize) continue;
    if (data.attrib & kAttrDirectory) WalkTree(path, visit);
    visit(path, data);
  }
}

void RemoveDirectory(const char* directory) {
  if (DosRmdir(directory) == 0) return;
  // The current directory may lie inside the tree.
  char parent[kPathSize];
  if (std::snprintf(parent, sizeof parent, "%s\\..", directory) >= kPathSize) return;
  DosChdir(parent);
  DosRmdir(directory);
}

}  // namespace

int CreateWorkDirectory(const char* archive) {
  ArchivesExtracted = true;
  char path[kPathSize];
  if (WorkDirectory[0]) {
    std::snprintf(path, sizeof path, "%s", WorkDirectory);
  } else if (const char* tmp = DosGetEnv("TMP") ? DosGetEnv("TMP") : DosGetEnv("TEMP")) {
    std::snprintf(path, sizeof path, "%s", tmp);
  } else {
    PathParts parts;
    SplitPath(archive, parts);
    std::snprintf(path, sizeof path, "%s%s", parts.drive, parts.directory);
  }
  size_t length = std::strlen(path);
  if (length > 0 && path[length - 1] != '\\' && path[length - 1] != ':')
    std::strncat(path, "\\", sizeof path - length - 1);
  std::strncat(path, kWorkName, sizeof path - std::strlen(path) - 1);
  char* digit = path + std::strlen(path) - 1;
  for (int i = 0; i < kNameTries && DosAccess(path) == 0; ++i) ++*digit;

  // A path that would not fit whole is not cut to fit: that would be another directory.
  if (std::strlen(path) > kLongestWorkDirectory || DosMkdir(path) != 0) {
    DosPrintf(DosStderr(), "テンポラリディレクトリの作成に失敗しました。\t'%s'", path);
    return 1;
  }
  std::memcpy(WorkDirectory, path, std::strlen(path) + 1);
  DosAtExit(RemoveWorkDirectory);
  return 0;
}

void RemoveWorkDirectory() {
  if (!WorkDirectory[0]) return;
  WalkTree(WorkDirectory, [](const char* path, const DosFindData& entry) {
    if (entry.attrib & kAttrDirectory) RemoveDirectory(path);
    else DosDelete(path);
  });
  RemoveDirectory(WorkDirectory);
}

uint64_t WorkDirectoryBytes() {
  uint64_t bytes = 0;
  WalkTree(WorkDirectory, [&bytes](const char*, const DosFindData& entry) { bytes += entry.size; });
  return bytes;
}
