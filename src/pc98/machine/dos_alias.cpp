#include "pc98/machine/dos_alias.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <vector>

#include "pc98/machine/machine.h"
#include "pc98/core/sjis.h"

namespace {

constexpr size_t kBaseLength = 8, kExtensionLength = 3, kAliasStem = 6;

// The number of continuation bytes a UTF-8 lead byte announces, or -1 for a byte that leads none.
int Utf8Continuations(uint8_t c) {
  if (c < 0x80) return 0;
  if (c >= 0xC2 && c <= 0xDF) return 1;
  if ((c & 0xF0) == 0xE0) return 2;
  if (c >= 0xF0 && c <= 0xF4) return 3;
  return -1;
}

bool IsUtf8WithHighBytes(const std::string& s) {
  bool high = false;
  for (size_t i = 0; i < s.size(); ++i) {
    int n = Utf8Continuations(static_cast<uint8_t>(s[i]));
    if (n < 0 || i + n >= s.size()) return false;
    for (int k = 1; k <= n; ++k)
      if ((static_cast<uint8_t>(s[i + k]) & 0xC0) != 0x80) return false;
    high = high || n > 0;
    i += n;
  }
  return high;
}

constexpr bool IsSjisTrail(uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// ASCII characters a DOS file name may hold besides letters and digits.
bool IsDosNameSymbol(char c) { return c && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr; }

// Counts the characters of one part of a name; -1 when a byte cannot stand in a DOS name.
int DosPartLength(const std::string& part) {
  int count = 0;
  for (size_t i = 0; i < part.size(); ++i, ++count) {
    auto c = static_cast<uint8_t>(part[i]);
    if (IsSjisLead(c)) {
      if (i + 1 >= part.size() || !IsSjisTrail(static_cast<uint8_t>(part[i + 1]))) return -1;
      ++i;
    } else if (c >= 0xA1 && c <= 0xDF) {
      continue;
    } else if (!std::isalnum(c) && !IsDosNameSymbol(static_cast<char>(c))) {
      return -1;
    }
  }
  return count;
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The letters of part that an alias keeps: upper-case ASCII letters, digits and symbols.
std::string AliasLetters(const std::string& part, size_t most) {
  std::string kept;
  for (char c : part) {
    if (kept.size() >= most) break;
    if (static_cast<uint8_t>(c) < 0x80 && (std::isalnum(static_cast<uint8_t>(c)) || IsDosNameSymbol(c)))
      kept += c;
  }
  return Upper(kept);
}

// A stem for a name with nothing an alias can keep (all UTF-8, say): four hex digits of a hash.
std::string HashStem(const std::string& name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  char text[8];
  std::snprintf(text, sizeof text, "%04X", h & 0xFFFF);
  return text;
}

void GiveAlias(DosAliasFolder& folder, const std::string& name) {
  size_t dot = name.rfind('.');
  bool hasExtension = dot != std::string::npos && dot > 0;
  std::string base = AliasLetters(hasExtension ? name.substr(0, dot) : name, kAliasStem);
  std::string extension = hasExtension ? AliasLetters(name.substr(dot + 1), kExtensionLength) : "";
  if (base.empty()) base = HashStem(name);
  for (int n = 1;; ++n) {
    std::string suffix = "~" + std::to_string(n);
    std::string stem = base.substr(0, std::min(base.size(), kBaseLength - suffix.size()));
    std::string alias = stem + suffix + (extension.empty() ? "" : "." + extension);
    if (!folder.hostByAlias.count(alias)) {
      folder.hostByAlias[alias] = name;
      folder.aliasByHost[name] = alias;
      return;
    }
  }
}

DosAliasFolder& KnownAliases(const std::string& folder) {
  std::error_code ignored;
  std::string key = std::filesystem::absolute(folder.empty() ? "." : folder, ignored).lexically_normal();
  return TheMachine().process.aliases.folders[key];
}

// Gives every long name now in the folder an alias, in byte order of the names.
void GiveNewAliases(const std::string& folder, DosAliasFolder& aliases) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.empty() ? "." : folder.c_str())) {
    while (dirent* e = readdir(d)) names.push_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  // A short name already in the folder is taken: no alias may look like it.
  for (const std::string& name : names)
    if (IsDosShortName(name)) aliases.hostByAlias.emplace(Upper(name), "");
  for (const std::string& name : names)
    if (!IsDosShortName(name) && !aliases.aliasByHost.count(name)) GiveAlias(aliases, name);
}

}  // namespace

bool IsDosShortName(const std::string& name) {
  if (name == "." || name == "..") return true;
  if (IsUtf8WithHighBytes(name)) return false;
  size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (extension.find('.') != std::string::npos) return false;
  int baseLength = DosPartLength(base), extensionLength = DosPartLength(extension);
  return baseLength >= 1 && baseLength <= static_cast<int>(kBaseLength) && extensionLength >= 0 &&
         extensionLength <= static_cast<int>(kExtensionLength) &&
         (dot == std::string::npos || extensionLength > 0);
}

std::string DosNameFor(const std::string& folder, const std::string& name) {
  if (IsDosShortName(name)) return name;
  DosAliasFolder& aliases = KnownAliases(folder);
  auto it = aliases.aliasByHost.find(name);
  if (it == aliases.aliasByHost.end()) {
    GiveNewAliases(folder, aliases);
    it = aliases.aliasByHost.find(name);
  }
  return it == aliases.aliasByHost.end() ? name : it->second;
}

std::string HostNameForAlias(const std::string& folder, const std::string& alias) {
  if (alias.find('~') == std::string::npos) return "";
  DosAliasFolder& aliases = KnownAliases(folder);
  auto it = aliases.hostByAlias.find(Upper(alias));
  if (it == aliases.hostByAlias.end()) {
    GiveNewAliases(folder, aliases);
    it = aliases.hostByAlias.find(Upper(alias));
  }
  return it == aliases.hostByAlias.end() ? "" : it->second;
}

std::string DosAliasPath(const std::string& hostPath) {
  std::string result, folder;
  size_t pos = 0;
  if (!hostPath.empty() && hostPath[0] == '/') {
    result = folder = "/";
    pos = 1;
  }
  while (pos <= hostPath.size()) {
    size_t end = hostPath.find('/', pos);
    if (end == std::string::npos) end = hostPath.size();
    std::string component = hostPath.substr(pos, end - pos);
    std::string shown = component;
    if (!component.empty() && component != "." && component != "..") {
      std::string here = folder.empty() ? component : folder == "/" ? "/" + component : folder + "/" + component;
      if (access(here.c_str(), F_OK) == 0) shown = DosNameFor(folder.empty() ? "." : folder, component);
      folder = here;
    } else if (!component.empty()) {
      folder = folder.empty() ? component : folder == "/" ? "/" + component : folder + "/" + component;
    }
    result += shown;
    if (end >= hostPath.size()) break;
    result += '/';
    pos = end + 1;
  }
  return result;
}
