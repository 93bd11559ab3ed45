// The rooms of src/ as the build made them: each folder with the rooms it may use and its library
// file, and the symbols nm finds in a file.
#pragma once

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace rooms {

using Uses = std::map<std::string, std::set<std::string>>;

// "folder:used;used;..." per line, as the top CMakeLists.txt writes rooms.txt.
inline Uses ReadUses(const char* path) {
  Uses uses;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::set<std::string>& room = uses[line.substr(0, colon)];
    std::stringstream list(line.substr(colon + 1));
    std::string used;
    while (std::getline(list, used, ';'))
      if (!used.empty()) room.insert(used);
  }
  return uses;
}

// The rooms a room may reach: itself and everything below it, directly or not.
inline std::set<std::string> Reachable(const Uses& uses, const std::string& room) {
  std::set<std::string> seen{room};
  std::vector<std::string> open{room};
  while (!open.empty()) {
    const std::string next = open.back();
    open.pop_back();
    auto it = uses.find(next);
    if (it == uses.end()) continue;
    for (const std::string& used : it->second)
      if (seen.insert(used).second) open.push_back(used);
  }
  return seen;
}

// "folder:library file" per line: the rooms that have sources.
inline std::map<std::string, std::string> ReadLibraries(const char* path) {
  std::map<std::string, std::string> libraries;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon != std::string::npos) libraries[line.substr(0, colon)] = line.substr(colon + 1);
  }
  return libraries;
}

// The lines a command prints on standard output.
inline std::vector<std::string> OutputLines(const std::string& command) {
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return lines;
  std::string line;
  char buffer[4096];
  while (fgets(buffer, sizeof buffer, pipe)) {
    line += buffer;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  pclose(pipe);
  return lines;
}

}  // namespace rooms
