#include "run/arguments.h"

#include <cstdio>
#include <cstring>

#include "pc98/dos/dos_file.h"
#include "pc98/dos/dos_search.h"
#include "set/set_data.h"
#include "startup/archive_state.h"
#include "run/archiver.h"
#include "startup/options.h"
#include "startup/path_parts.h"
#include "startup/work_directory.h"

namespace {

constexpr int kSearchPathSize = 128;
constexpr char kDefaultName[] = "kiss";
constexpr char kDefaultExtension[] = ".cnf";

constexpr char kEndOfOptions[] = "--";

// Whether the word ends in ".CNF" or ".LZH", in any case.
bool EndsInSetExtension(const char* word) {
  const size_t length = std::strlen(word);
  if (length < 4) return false;
  char tail[5];
  std::memcpy(tail, word + length - 4, sizeof tail);
  UpperCaseInPlace(tail);
  return std::strcmp(tail, ".CNF") == 0 || std::strcmp(tail, ".LZH") == 0;
}

// On the host an absolute path begins with "/" as well. A word whose first component names
// something that exists ("/tmp/DOLL.CNF") is a file argument; no option word reads that way.
// A set's own file names must not read as options either: "*.cnf" in a folder that holds a
// "-x.cnf" would hand the set the user's consent to its commands. So a configuration or an
// archive that exists under the word is a file, whatever it begins with; a folder of that name
// counts too, as nobody means /x by "-x.cnf".
bool IsOptionWord(const char* word) {
  if (word[0] != '-' && word[0] != '/') return false;
  if (EndsInSetExtension(word) && DosAccess(word) == 0) return false;
  if (word[0] == '-') return true;
  const char* next = std::strpbrk(word + 1, "/\\");
  size_t length = next ? static_cast<size_t>(next - word) : 0;
  if (length == 0 || length >= kSearchPathSize) return true;
  char first[kSearchPathSize];
  std::memcpy(first, word, length);
  first[length] = '\0';
  return DosAccess(first) != 0;
}

// The name part of the first ordinary file of CnfDirectory that matches name + extension.
bool FindFirstName(const char* name, const char* extension, char (&found)[9]) {
  char pattern[kSearchPathSize];
  std::snprintf(pattern, sizeof pattern, "%s%s%s", CnfDirectory, name, extension);
  DosFindData data;
  if (DosFindFirst(pattern, 0, data) != 0) return false;
  PathParts parts;
  SplitPath(data.name, parts);
  std::memcpy(found, parts.name, sizeof found);
  return true;
}

}  // namespace

int AddFileArgument(const char* argument) {
  PathParts parts;
  SplitPath(argument, parts);
  UpperCaseInPlace(parts.extension);
  if (std::strcmp(parts.extension, ".LZH") == 0) {
    if (!ArchivesExtracted) {
      if (CreateWorkDirectory(argument) != 0) return 1;
      if (ChooseArchiver() != 0) return 2;
    }
    ExtractGivenArchive(argument);
    // CreateWorkDirectory left room for the "\".
    size_t length = std::strlen(WorkDirectory);
    std::memcpy(CnfDirectory, WorkDirectory, length);
    std::memcpy(CnfDirectory + length, "\\", 2);
    return 0;
  }
  if (CnfDirectory[0] == '\0')
    std::snprintf(CnfDirectory, sizeof CnfDirectory, "%s%s", parts.drive, parts.directory);
  std::snprintf(CnfFileName, sizeof CnfFileName, "%s%s", parts.name, parts.extension);
  return 0;
}

CnfName FindDefaultCnf() {
  PathParts parts;
  SplitPath(CnfFileName, parts);
  CnfName result{};
  std::memcpy(result.name, parts.name, sizeof result.name);
  std::memcpy(result.extension, parts.extension, sizeof result.extension);
  char found[9];

  if (!result.name[0] && !result.extension[0]) {
    if (FindFirstName(kDefaultName, kDefaultExtension, found)) {
      std::strcpy(result.name, kDefaultName);
      std::strcpy(result.extension, kDefaultExtension);
    } else if (FindFirstName("*", kDefaultExtension, found)) {
      std::strcpy(result.name, found);
      std::strcpy(result.extension, kDefaultExtension);
    }
    return result;
  }

  if (!result.extension[0] || HasWildcard(result.extension)) std::strcpy(result.extension, kDefaultExtension);
  if (!result.name[0]) {
    if (FindFirstName(kDefaultName, result.extension, found))
      std::strcpy(result.name, kDefaultName);
    else if (FindFirstName("*", result.extension, found))
      std::strcpy(result.name, found);
  } else if (HasWildcard(result.name) && FindFirstName(result.name, result.extension, found)) {
    std::strcpy(result.name, found);
  }
  return result;
}

int ProcessArguments(int argc, char** argv) {
  CnfFileName[0] = '\0';
  CnfDirectory[0] = '\0';
  WorkDirectory[0] = '\0';
  ArchivesExtracted = false;
  ArchiveBytesAllowed = ArchiveBytesWritten = 0;
  if (argc > 0) ReadOptionFile(argv[0]);
  // "--" ends the options: every word after it names a file.
  int endOfOptions = 1;
  while (endOfOptions < argc && std::strcmp(argv[endOfOptions], kEndOfOptions) != 0) ++endOfOptions;
  for (int i = 1; i < endOfOptions; ++i)
    if (IsOptionWord(argv[i]) && ParseOption(argv[i] + 1) != 0) return kUsageShown;
  for (int i = 1; i < argc; ++i) {
    if (i < endOfOptions ? IsOptionWord(argv[i]) : i == endOfOptions) continue;
    if (AddFileArgument(argv[i]) != 0) return kArchiveNotTaken;
  }
  if (ArchivesExtracted) ExtractNestedArchives();
  CnfName cnf = FindDefaultCnf();
  std::snprintf(CnfFileName, sizeof CnfFileName, "%s%s", cnf.name, cnf.extension);
  return 0;
}
