// Every #include of src/ stays in its own room or runs down to a room the build links it to: the
// link alone would not see a header used only for its declarations and inline code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "layers/rooms.h"

namespace {

namespace fs = std::filesystem;

std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Each quoted include of the file that leaves the rooms its room may use, as "file:line: header".
std::vector<std::string> UpwardIncludes(const rooms::Uses& uses, const fs::path& src, const fs::path& file) {
  const std::string relative = fs::relative(file, src).generic_string();
  const std::set<std::string> allowed = rooms::Reachable(uses, Folder(relative));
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
  const rooms::Uses uses = rooms::ReadUses(MODAVU_ROOMS_FILE);
  ASSERT_FALSE(uses.empty()) << MODAVU_ROOMS_FILE;
  const fs::path src = fs::path(MODAVU_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string room = Folder(fs::relative(entry.path(), src).generic_string());
    EXPECT_TRUE(uses.count(room)) << entry.path() << " is in no room of the build";
  }
}

TEST(IncludeDirection, NoIncludeRunsUpOrSideways) {
  const rooms::Uses uses = rooms::ReadUses(MODAVU_ROOMS_FILE);
  ASSERT_FALSE(uses.empty()) << MODAVU_ROOMS_FILE;
  const fs::path src = fs::path(MODAVU_SOURCE_DIR) / "src";
  std::vector<std::string> upward;
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    ++files;
    for (std::string& u : UpwardIncludes(uses, src, entry.path())) upward.push_back(std::move(u));
  }
  EXPECT_GT(files, 100u);
  std::string list;
  for (const std::string& u : upward) list += "\n  " + u;
  EXPECT_TRUE(upward.empty()) << upward.size() << " includes leave the rooms below their own:" << list;
}

}  // namespace
