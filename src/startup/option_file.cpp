#include <cctype>
#include <cstring>

#include "startup/options.h"
#include "pc98/dos_file.h"

namespace {

constexpr int kLineSize = 128;  // a line of at most 127 characters; a longer one reads as several
constexpr int kWordSize = 80;   // an option word of at most 79 characters
constexpr char kExtension[] = ".CFG";

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

const char* SkipWord(const char* p) {
  while (*p && !IsSpace(*p)) ++p;
  return p;
}

}  // namespace

int OptionFilePath(const char* programPath, char (&path)[kOptionPathSize]) {
  // A path without any "." (as a host executable's may be) gets the extension appended.
  const char* dot = std::strchr(programPath, '.');
  size_t keep = dot ? static_cast<size_t>(dot - programPath) : std::strlen(programPath);
  if (keep + sizeof kExtension > sizeof path) return 1;
  std::memcpy(path, programPath, keep);
  std::memcpy(path + keep, kExtension, sizeof kExtension);
  return 0;
}

void ReadOptionFile(const char* programPath) {
  char path[kOptionPathSize];
  if (OptionFilePath(programPath, path) != 0) return;
  DosFile* file = DosOpen(path, "r");
  if (!file) return;
  char line[kLineSize];
  while (true) {
    std::memset(line, 0, sizeof line);
    if (!DosGets(line, sizeof line, file)) break;
    const char* p = line;
    while (*p && *p != ';') {
      if (IsSpace(*p)) {
        ++p;
        continue;
      }
      if (*p != '/' && *p != '-') {
        // A stray word is passed over as a whole, so that a slip in the file costs only that word.
        p = SkipWord(p);
        continue;
      }
      ++p;
      char word[kWordSize];
      size_t n = 0;
      while (n < sizeof word - 1 && *p && !IsSpace(*p)) word[n++] = *p++;
      word[n] = '\0';
      // The tail of an over-long word is not a word of its own: a "/" inside a path must not
      // start another option.
      p = SkipWord(p);
      // "/?" in the file prints the usage text; reading goes on all the same.
      ParseOption(word);
    }
  }
  DosClose(file);
}
