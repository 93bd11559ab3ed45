#include "pc98/dos/dos_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "pc98/machine/dos_alias.h"
#include "pc98/machine/dos_path.h"
#include "pc98/machine/machine.h"

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// DOS knows no links. A host link is the one entry it is: a file, never a directory to go into
// (whatever it points to), so that nothing walking a tree leaves it; it reads as what it points to
// when that is a file, and deleting it deletes the link.
bool LinkEntry(const std::string& hostPath, struct stat& st) {
  if (lstat(hostPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
  struct stat target;
  st.st_size = stat(hostPath.c_str(), &target) == 0 && S_ISREG(target.st_mode) ? target.st_size : 0;
  return true;
}

int Take(DosFindData& data) {
  if (data.pending.empty()) return -1;
  std::string name = data.pending.front();
  data.pending.erase(data.pending.begin());
  std::snprintf(data.name, sizeof data.name, "%s", name.c_str());
  struct stat st{};
  std::string host = HostNameForAlias(data.directory, name);
  std::string full = data.directory + "/" + (host.empty() ? name : host);
  if (LinkEntry(full, st)) {
    data.attrib = kAttrArchive;
  } else {
    stat(full.c_str(), &st);
    data.attrib = S_ISDIR(st.st_mode) ? kAttrDirectory : kAttrArchive;
    if (!(st.st_mode & S_IWUSR)) data.attrib |= kAttrReadOnly;
  }
  data.size = static_cast<uint32_t>(st.st_size);
  return 0;
}

}  // namespace

int DosFindFirst(const char* pathPattern, uint8_t attributes, DosFindData& data) {
  MachineDosCall("DosFindFirst");
  std::string dir, pattern;
  SplitDosPath(pathPattern, dir, pattern);
  data.directory = dir.empty() ? "." : ResolveDosPath(dir);
  data.pending.clear();
  DIR* d = opendir(data.directory.c_str());
  if (!d) return -1;
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    struct stat st;
    const std::string full = data.directory + "/" + name;
    if (!LinkEntry(full, st)) {
      if (stat(full.c_str(), &st) != 0) continue;
      bool isDir = S_ISDIR(st.st_mode);
      if (isDir && !(attributes & kAttrDirectory)) continue;
      if (!isDir && !S_ISREG(st.st_mode)) continue;
    }
    // A long host name is seen, and matched, by its alias.
    std::string shown = DosNameFor(data.directory, name);
    if (!MatchesDosPattern(shown, pattern)) continue;
    names.push_back(shown);
  }
  closedir(d);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string ua = Upper(a), ub = Upper(b);
    return ua != ub ? ua < ub : a < b;
  });
  data.pending = std::move(names);
  return Take(data);
}

int DosFindNext(DosFindData& data) {
  MachineDosCall("DosFindNext");
  return Take(data);
}
