// Saving real sets made by others: every line but the set lines comes back as it was, and the
// positions read back from the saved file are the ones that were saved.
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "save_fixture.h"

namespace {

namespace fs = std::filesystem;

// The lines of a text that are not set lines or their continuations, without their line ends
// and without what follows a ^Z, which ends a DOS text file.
std::vector<std::string> OtherLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text.substr(0, text.find('\x1a')));
  bool inSetLines = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '$') {
      inSetLines = true;
      continue;
    }
    const bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
    if (inSetLines && indented) {
      const size_t first = line.find_first_not_of(" \t");
      const char c = first == std::string::npos ? '\0' : line[first];
      if (std::isdigit(static_cast<unsigned char>(c)) || c == '*' || c == '-' || c == '+') continue;
    }
    if (!line.empty() && !indented && line[0] != ';') inSetLines = false;
    lines.push_back(line);
  }
  return lines;
}

// Each object's position in each view that shows it.
std::vector<int> ShownPositions() {
  std::vector<int> xy;
  for (uint16_t i = 1; i < ObjectCount; ++i) {
    for (uint16_t v = 0; v < SetCount; ++v) {
      if (!(ObjectTable[i].setMask >> v & 1)) continue;
      xy.push_back(ObjectTable[i].x[v]);
      xy.push_back(ObjectTable[i].y[v]);
    }
  }
  return xy;
}

class RealSetSave : public SaveTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RealSetSave, KeepsTheOtherLinesAndThePositions) {
  SKIP_WITHOUT_KISS_SETS();
  const fs::path source = fs::path(KissSetsDir()) / GetParam();
  fs::copy(source.parent_path(), dir.path(), fs::copy_options::recursive);
  const std::string name = source.filename().string();
  UseCnf(SetDir(), name);
  ASSERT_EQ(RunPasses().load, 0) << Err();
  const std::vector<int> positions = ShownPositions();
  const std::string original = File(name);

  ASSERT_EQ(WriteCnf(0, 0), 0) << Err();

  EXPECT_EQ(OtherLines(File(name)), OtherLines(original));
  EXPECT_EQ(File(fs::path(name).replace_extension(".BAK").string()), original);
  ASSERT_EQ(Reload().load, 0) << Err();
  EXPECT_EQ(ShownPositions(), positions);
}

INSTANTIATE_TEST_SUITE_P(Save, RealSetSave,
                         ::testing::Values("2ranmas/FKISSWAV.CNF", "2ranmas/KISS.CNF", "kisryoko/RYOKO.CNF",
                                           "lucca1r/LUCCA.CNF", "litks13e/LITKS13.CNF"),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return n;
                         });

}  // namespace
