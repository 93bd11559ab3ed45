#include "host/sdl/window_title.h"

#include <cctype>
#include <cstring>

namespace {
constexpr char kDash[] = " \u2014 ";
}

std::string OpenedConfiguration(const std::string& hostPath, const char* mode) {
  // The save rewrites the configuration and the load pass reads it again: only a reading that
  // does not write can be the start of another configuration.
  if (mode[0] != 'r' || std::strchr(mode, '+')) return "";
  std::string name = hostPath.substr(hostPath.find_last_of('/') + 1);
  if (name.size() <= 4) return "";
  std::string extension = name.substr(name.size() - 4);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".cnf" ? name : "";
}

std::string WindowTitle(const std::string& configuration, const std::string& note, bool grabbed) {
  std::string title = "MODAVU";
  if (!configuration.empty()) title += kDash + configuration;
  if (!note.empty()) title += kDash + note;
  if (!grabbed) title += std::string(kDash) + "click to grab the mouse";
  return title;
}
