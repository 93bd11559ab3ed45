// Every #include of src/ stays in its own room or runs down to a room the build links it to: the
// link alone would not see a header used only for its declarations and inline code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using Rooms = std::map<std::string, std::set<std::string>>;

// "folder:used;used;..." per line, as the top CMakeLists.txt writes it.
Rooms ReadRooms() {
  Rooms rooms;
  std::ifstream in(MODAVU_ROOMS_FILE);
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::set<std::string>& uses = rooms[line.substr(0, colon)];
    std::stringstream list(line.substr(colon + 1));
    std::string used;
    while (std::getline(list, used, ';'))
      if (!used.empty()) uses.insert(used);
  }
  return rooms;
}

// The rooms a room may include from: itself and everything below it, directly or not.
std::set<std::string> Reachable(const Rooms& rooms, const std::string& room) {
  std::set<std::string> seen{room};
  std::vector<std::string> open{room};
  while (!open.empty()) {
    const std::string next = open.back();
    open.pop_back();
    auto it = rooms.find(next);
    if (it == rooms.end()) continue;
    for (const std::string& used : it->second)
      if (seen.insert(used).second) open.push_back(used);
  }
  return seen;
}

std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Each quoted include of the file that leaves the rooms its room may use, as "file:line: header".
std::vector<std::string> UpwardIncludes(const Rooms& rooms, const fs::path& src, const fs::path& file) {
  const std::string relative = fs::relative(file, src).generic_string();
  const std::string room = Folder(relative);
  const std::set<std::string> allowed = Reachable(rooms, room);
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> found;
  std::ifstream in(file);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::smatch m;
    if (!std::regex_search(line, m, kInclude)) continue;
    const std::string header = m[1];
    const std::string target = Folder(header);
    if (target.empty() || allowed.count(target)) continue;
    found.push_back(relative + ":" + std::to_string(number) + ": " + header);
  }
  return found;
}

TEST(IncludeDirection, EverySourceFolderIsARoomOfTheBuild) {
  const Rooms rooms = ReadRooms();
  ASSERT_FALSE(rooms.empty()) << MODAVU_ROOMS_FILE;
  const fs::path src = fs::path(MODAVU_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string room = Folder(fs::relative(entry.path(), src).generic_string());
    EXPECT_TRUE(rooms.count(room)) << entry.path() << " is in no room of the build";
  }
}

TEST(IncludeDirection, NoIncludeRunsUpOrSideways) {
  const Rooms rooms = ReadRooms();
  ASSERT_FALSE(rooms.empty()) << MODAVU_ROOMS_FILE;
  const fs::path src = fs::path(MODAVU_SOURCE_DIR) / "src";
  std::vector<std::string> upward;
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    ++files;
    for (std::string& u : UpwardIncludes(rooms, src, entry.path())) upward.push_back(std::move(u));
  }
  EXPECT_GT(files, 100u);
  std::string list;
  for (const std::string& u : upward) list += "\n  " + u;
  EXPECT_TRUE(upward.empty()) << upward.size() << " includes leave the rooms below their own:" << list;
}

}  // namespace
