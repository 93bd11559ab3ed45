#include <cctype>
#include <cstring>

#include <cstdio>

#include "startup/options.h"
#include "startup/path_parts.h"
#include "pc98/dos/dos_file.h"
#include "pc98/machine/dos_process.h"

namespace {

constexpr int kLineSize = 128;  // a line of at most 127 characters; a longer one reads as several
constexpr int kWordSize = 80;   // an option word of at most 79 characters
constexpr char kExtension[] = ".CFG";
constexpr char kUserFile[] = "modavu/modavu.cfg";

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

const char* SkipWord(const char* p) {
  while (*p && !IsSpace(*p)) ++p;
  return p;
}

// The user's option file. 0 = done, 1 = neither variable names a folder, or the path does not fit.
int UserOptionFilePath(char (&path)[kOptionPathSize]) {
  // The desktop's rule for a user's settings: XDG_CONFIG_HOME when it names an absolute folder
  // (a relative one is to be ignored), else ~/.config.
  const char* config = DosGetEnv("XDG_CONFIG_HOME");
  const char* home = DosGetEnv("HOME");
  int n;
  if (config && config[0] == '/')
    n = std::snprintf(path, sizeof path, "%s/%s", config, kUserFile);
  else if (home && home[0])
    n = std::snprintf(path, sizeof path, "%s/.config/%s", home, kUserFile);
  else
    return 1;
  return n > 0 && static_cast<size_t>(n) < sizeof path ? 0 : 1;
}

void ReadOptionLines(const char* path) {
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

}  // namespace

int OptionFilePath(const char* programPath, char (&path)[kOptionPathSize]) {
  // Only the file name's "." counts: a program in /opt/modavu-0.1/bin or ~/.local/bin keeps its
  // option file beside it. A name without any "." (as a host executable's is) gets the extension
  // appended.
  const char* name = FileNamePart(programPath);
  const char* dot = std::strchr(name, '.');
  size_t keep = dot ? static_cast<size_t>(dot - programPath) : std::strlen(programPath);
  if (keep + sizeof kExtension > sizeof path) return 1;
  std::memcpy(path, programPath, keep);
  std::memcpy(path + keep, kExtension, sizeof kExtension);
  return 0;
}

void ReadOptionFile(const char* programPath) {
  char path[kOptionPathSize];
  if (OptionFilePath(programPath, path) == 0) ReadOptionLines(path);
  // The file beside an installed program belongs to the system; a user's own file comes after it.
  if (UserOptionFilePath(path) == 0) ReadOptionLines(path);
}
