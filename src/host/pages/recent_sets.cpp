#include "host/pages/recent_sets.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

namespace {

namespace fs = std::filesystem;

// Makes the missing folders of path, each with mode 0700 as the base-directory rule asks of
// folders it creates; errno tells why when it fails.
bool MakeFolders(const std::string& path) {
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string folder = path.substr(0, end);
    struct stat st;
    if (stat(folder.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return errno = ENOTDIR, false;
    } else if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      return false;
    }
    if (end == std::string::npos) return true;
  }
}

bool WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return errno = EIO, false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes text into a new file beside path and renames it over path, so that a reader (another
// MODAVU) sees the old list or the new one, never a part of either.
bool ReplaceFile(const std::string& path, const std::string& text) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, text) && fsync(fd) == 0;
  int saved = errno;
  if (close(fd) != 0 && ok) ok = false, saved = errno;
  if (ok && rename(temporary.c_str(), path.c_str()) == 0) return true;
  if (ok) saved = errno;
  unlink(temporary.c_str());
  errno = saved;
  return false;
}

}  // namespace

RecentSets::RecentSets(std::string file) : file_(std::move(file)) {}

std::vector<std::string> RecentSets::Load() const {
  std::vector<std::string> sets;
  if (file_.empty()) return sets;
  std::ifstream in(file_, std::ios::binary);
  std::string line;
  while (sets.size() < kKept && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] != '/') continue;
    line = fs::path(line).lexically_normal().string();
    if (std::find(sets.begin(), sets.end(), line) == sets.end()) sets.push_back(line);
  }
  return sets;
}

std::string RecentSets::Remember(const std::string& path) {
  // A path with a line break in it cannot be one line of the file: it is not kept, rather than
  // kept as two wrong entries.
  if (file_.empty() || path.empty() || path.find_first_of("\r\n") != std::string::npos) return "";
  std::error_code ec;
  const std::string set = fs::absolute(path, ec).lexically_normal().string();
  if (ec) return "";

  const std::string folder = fs::path(file_).parent_path().string();
  bool kept = MakeFolders(folder);
  if (kept) {
    // Two MODAVUs remembering at once take turns on the folder, so neither loses the other's
    // entry; where the folder cannot be locked, the rename still keeps the file whole.
    const int lock = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock >= 0) flock(lock, LOCK_EX);
    std::vector<std::string> sets = Load();
    sets.erase(std::remove(sets.begin(), sets.end(), set), sets.end());
    sets.insert(sets.begin(), set);
    if (sets.size() > kKept) sets.resize(kKept);
    std::string text;
    for (const std::string& s : sets) text += s + "\n";
    kept = ReplaceFile(file_, text);
    const int saved = errno;
    if (lock >= 0) close(lock);
    errno = saved;
  }
  if (kept || reported_) return "";
  reported_ = true;
  return "cannot remember the set in " + file_ + ": " + std::strerror(errno);
}

std::string RecentSetsFile(const char* xdgStateHome, const char* home) {
  fs::path file;
  if (xdgStateHome && xdgStateHome[0] == '/') {
    file = fs::path(xdgStateHome) / "modavu" / "recent";
  } else if (home && home[0] == '/') {
    // A relative HOME would put the list wherever the program happens to start.
    file = fs::path(home) / ".local" / "state" / "modavu" / "recent";
  } else {
    return "";
  }
  return file.lexically_normal().string();
}

std::string RecentSetsFile() { return RecentSetsFile(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")); }

std::vector<std::string> ExistingSets(const std::vector<std::string>& sets) {
  // The file keeps sets that are gone for now (a removable disk, a folder renamed back): only
  // the page that offers them to open leaves them out.
  std::vector<std::string> existing;
  std::error_code ec;
  for (const std::string& s : sets) {
    if (fs::is_regular_file(s, ec)) existing.push_back(s);
  }
  return existing;
}
