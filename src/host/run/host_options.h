// The host options: words beginning with "--", taken before the program sees its arguments.
#pragma once

#include <string>
#include <vector>

#include "pc98/core/profile.h"

struct HostOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool fullscreen = false;
  int scale = 0;  // 0: fit the window to the desktop
  std::string script;
  std::string screenshot;
  std::string audioOut;
  Profile profile;
  // The program's own arguments, its path first.
  std::vector<std::string> programArgs;
};

// Returns an empty string, or the message for a host option that does not parse.
std::string ParseHostOptions(int argc, char** argv, const std::string& programPath, HostOptions& options);

// The host options, the --machine keys under theirs, and what the stand-in does not model.
std::string HostUsageText();
