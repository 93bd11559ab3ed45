#include "pc98/machine/dos_path.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "pc98/machine/dos_alias.h"
#include "pc98/core/sjis.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The directory entry of `dir` whose name equals `component` ignoring case, or that the alias
// `component` stands for, or the component itself.
std::string FindComponent(const std::string& dir, const std::string& component) {
  std::string exact = dir.empty() ? component : dir + "/" + component;
  if (component == "." || component == ".." || Exists(exact)) return component;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return component;
  std::vector<std::string> matches;
  while (dirent* e = readdir(d))
    if (strcasecmp(e->d_name, component.c_str()) == 0) matches.push_back(e->d_name);
  closedir(d);
  // Several names that differ only in case: take the first in byte order, so the answer is stable.
  if (!matches.empty()) return *std::min_element(matches.begin(), matches.end());
  std::string aliased = HostNameForAlias(dir.empty() ? "." : dir, component);
  return aliased.empty() ? component : aliased;
}

bool MatchPart(const std::string& text, const std::string& pattern) {
  size_t i = 0;
  for (size_t p = 0; p < pattern.size(); ++p) {
    char c = pattern[p];
    if (c == '*') return true;
    if (c == '?') {
      if (i < text.size()) ++i;
      continue;
    }
    if (i >= text.size() || std::toupper(static_cast<unsigned char>(text[i])) !=
                                std::toupper(static_cast<unsigned char>(c)))
      return false;
    ++i;
  }
  return i == text.size();
}

void SplitExtension(const std::string& name, std::string& base, std::string& ext) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) {
    base = name;
    ext.clear();
  } else {
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
  }
}

}  // namespace

std::string ResolveDosPath(const std::string& dosPath) {
  std::string path = dosPath;
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    path = path.substr(2);
  std::string result;
  bool absolute = !path.empty() && IsSeparator(path[0]);
  if (absolute) result = "/";
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t end = pos;
    // The second byte of a Shift-JIS pair may be 0x5C; only "/" or the end breaks a pair.
    while (end < path.size() && !IsSeparator(path[end]))
      end += IsSjisLead(static_cast<unsigned char>(path[end])) && end + 1 < path.size() && path[end + 1] != '/' ? 2 : 1;
    if (end > path.size()) end = path.size();
    std::string component = path.substr(pos, end - pos);
    if (!component.empty()) {
      std::string dir = result;
      if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
      std::string actual = FindComponent(dir, component);
      if (!result.empty() && result.back() != '/') result += '/';
      result += actual;
    }
    if (end >= path.size()) break;
    pos = end + 1;
  }
  if (result.empty()) result = ".";
  return result;
}

bool MatchesDosPattern(const std::string& name, const std::string& pattern) {
  if (pattern == "*.*" || pattern == "*") return true;
  std::string nameBase, nameExt, patBase, patExt;
  SplitExtension(name, nameBase, nameExt);
  SplitExtension(pattern, patBase, patExt);
  return MatchPart(nameBase, patBase) && MatchPart(nameExt, patExt);
}

void SplitDosPath(const std::string& dosPath, std::string& directory, std::string& name) {
  size_t cut = dosPath.find_last_of("\\/:");
  if (cut == std::string::npos) {
    directory.clear();
    name = dosPath;
  } else {
    directory = dosPath.substr(0, cut + 1);
    name = dosPath.substr(cut + 1);
  }
}
