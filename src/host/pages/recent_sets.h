// The sets the window showed lately, newest first, kept in a file of the user's state folder so
// that the start page can offer them again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class RecentSets {
 public:
  static constexpr size_t kKept = 20;

  // The list kept in file; with "" (no place for it) nothing is read or kept.
  explicit RecentSets(std::string file);

  const std::string& File() const { return file_; }

  // The paths in the file now, newest first, at most kKept: a missing or unreadable file holds
  // none; empty lines and lines that are not absolute paths are passed over, CR LF ends a line as
  // LF does, and a path is listed once.
  std::vector<std::string> Load() const;

  // Puts path (made absolute and lexically normal) first in the file, over any earlier entry of
  // it, keeping kKept. The file is read again just before it is replaced, so that what another
  // process remembered meanwhile stays. A failure to write is returned as a message the first
  // time it happens, and "" afterwards and on success: the list is a convenience that must never
  // stop the program.
  std::string Remember(const std::string& path);

 private:
  std::string file_;
  bool reported_ = false;
};

// The file's place: $XDG_STATE_HOME/modavu/recent when XDG_STATE_HOME is an absolute path (a
// relative one is ignored, as the base-directory rule says), else $HOME/.local/state/modavu/recent;
// "" when HOME is unset or empty too. Null pointers stand for unset variables.
std::string RecentSetsFile(const char* xdgStateHome, const char* home);
// The same from this process's environment.
std::string RecentSetsFile();

// The sets of the list that are files now, in the list's order.
std::vector<std::string> ExistingSets(const std::vector<std::string>& sets);
