// A fixture for saving and restoring positions: a configuration of small cels loaded as start-up
// loads it, the configuration's directory read back file by file, and the current directory kept
// for the tests that save a set unpacked from archives.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cnf/cnf_writer.h"
#include "cnf/set_fixture.h"
#include "startup/archive_state.h"

class SaveTest : public SetTest {
 protected:
  void SetUp() override {
    SetTest::SetUp();
    ArchivesExtracted = false;
    std::fill(std::begin(SetPaletteGroups), std::end(SetPaletteGroups), 0);
    startDirectory_ = std::filesystem::current_path();
  }
  void TearDown() override { std::filesystem::current_path(startDirectory_); }

  // A set of the given lines after the palette line, with the cel file every cel line names.
  static kw::KissSet Lines(const std::vector<std::string>& lines, const std::string& cnfName = "TEST.CNF") {
    kw::KissSet set = SetWithLines(lines);
    set.cnfName = cnfName;
    set.AddCel("A.CEL", kw::Cel::Filled(4, 2, 2, 1));
    return set;
  }

  // The lines as a DOS text file has them.
  static std::string Crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }

  // Loads the configuration again, as start-up would after the program had ended.
  PassResults Reload() {
    WorkBuffersReleaseAll();
    FreeSetTables();
    return RunPasses();
  }

  std::string File(const std::string& name) const { return ReadWholeFile(dir.File(name)); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir.File(name)); }

  // Names in the set's directory, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  static const ObjectRecord& ObjectOf(int number) { return ObjectTable[ObjectNumberMap[number]]; }
  static ObjectRecord& Object(int number) { return ObjectTable[ObjectNumberMap[number]]; }

 private:
  std::filesystem::path startDirectory_;
};
