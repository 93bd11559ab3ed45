// The host options: words beginning with "--", taken before the program sees its arguments.
#pragma once

#include <string>
#include <vector>

#include "pc98/core/profile.h"

// The DOS environment variable that --fkiss-level sets for the program.
inline constexpr const char* kFkissLevelVariable = "FKISSLEVEL";

struct HostOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool fullscreen = false;
  int scale = 0;  // 0: fit the window to the desktop
  std::string script;
  std::string screenshot;
  std::string audioOut;
  // --open: the file a launcher hands over, as an absolute path; the run starts in its folder.
  std::string open;
  Profile profile;
  // The program's own arguments, its path first.
  std::vector<std::string> programArgs;
};

// Returns an empty string, or the message for a host option that does not parse. "--" ends the
// options, the host's and the program's: it and the words after it go to the program, which
// takes them as files. A "--" word that names an existing set is a file too (set_words.h
// NamesExistingSet). The file of --open goes last, after "--".
std::string ParseHostOptions(int argc, char** argv, const std::string& programPath, HostOptions& options);

// The host options, the --machine keys under theirs, and what the stand-in does not model.
std::string HostUsageText();
