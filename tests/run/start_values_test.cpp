// Every global of the program has a start value that the reset restores: each data and bss symbol
// of the program's libraries, found where this test program holds it, lies in the bytes a
// subsystem's start-value list keeps. A global left out of its list passes every other test and
// keeps the last run's value in the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/start_values.h"
#include "display/screen.h"
#include "ems/ems_pager.h"
#include "fkiss/fkiss.h"
#include "input/mouse.h"
#include "layers/rooms.h"
#include "popup/window.h"
#include "render/compositor.h"
#include "run/run.h"
#include "set/set_data.h"
#include "sound/sound.h"
#include "startup/options.h"
#include "tick/timer_hook.h"
#include "viewer/viewer_loop.h"

namespace {

const std::vector<StartValueList*>& Lists() {
  static const std::vector<StartValueList*> lists = {
      &StartupStartValues(), &SetStartValues(),   &FkissStartValues(), &TickStartValues(),
      &ViewerStartValues(),  &RenderStartValues(), &PopupStartValues(), &DisplayStartValues(),
      &InputStartValues(),   &EmsStartValues(),    &SoundStartValues()};
  return lists;
}

bool Kept(uintptr_t address, size_t size) {
  for (const StartValueList* list : Lists())
    if (list->Covers(reinterpret_cast<const void*>(address), size)) return true;
  return false;
}

// Not globals of the program: the guard variables of function-local statics, and the lists.
bool Exempt(const std::string& name) {
  static const std::regex kList("_ZZ[0-9]+[A-Za-z]+StartValuesvE4list");
  return name.rfind("_ZGV", 0) == 0 || std::regex_match(name, kList);
}

// The names of the writable data and bss symbols the program's own libraries define.
std::set<std::string> ProgramGlobals() {
  const rooms::Uses uses = rooms::ReadUses(MODAVU_ROOMS_FILE);
  std::set<std::string> names;
  for (const auto& [room, path] : rooms::ReadLibraries(MODAVU_ROOM_LIBRARIES_FILE)) {
    if (room.rfind("pc98", 0) == 0 || room.rfind("host", 0) == 0) continue;
    // sysv: name|value|class|type|size|line|section
    for (const std::string& line : rooms::OutputLines("nm --defined-only --format=sysv '" + path + "'")) {
      std::vector<std::string> fields;
      size_t start = 0;
      for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
        fields.push_back(line.substr(start, bar - start));
      fields.push_back(line.substr(start));
      if (fields.size() < 7) continue;
      const std::string name = fields[0].substr(0, fields[0].find_last_not_of(' ') + 1);
      const std::string section = fields[6].substr(fields[6].find_first_not_of(' '));
      const bool writable = section.rfind(".bss", 0) == 0 ||
                            (section.rfind(".data", 0) == 0 && section.rfind(".data.rel.ro", 0) != 0);
      if (writable && !Exempt(name)) names.insert(name);
    }
  }
  return names;
}

struct Placed {
  std::string name, source;
  uintptr_t address;
  size_t size;
};

// This program's data and bss symbols defined in the program's sources, at their run-time
// addresses: nm -l names each symbol's source line from the debug information.
std::vector<Placed> PlacedGlobals(const std::set<std::string>& names) {
  const std::string programSources = std::string(MODAVU_SOURCE_DIR) + "/src/";
  std::vector<Placed> placed;
  int64_t bias = 0;
  bool biasKnown = false;
  for (const std::string& line : rooms::OutputLines("nm -l -S --defined-only '" + std::filesystem::read_symlink("/proc/self/exe").string() + "'")) {
    // "value size type name\tfile:line"
    char type = 0;
    unsigned long long value = 0, size = 0;
    char name[1024] = {};
    if (std::sscanf(line.c_str(), "%llx %llx %c %1023s", &value, &size, &type, name) != 4) continue;
    if (std::string(name) == "ViewerFlags") {
      bias = static_cast<int64_t>(reinterpret_cast<uintptr_t>(&ViewerFlags) - value);
      biasKnown = true;
    }
    if (!std::strchr("bBdD", type) || !names.count(name)) continue;
    const size_t tab = line.find('\t');
    const std::string source = tab == std::string::npos ? "" : line.substr(tab + 1);
    if (source.rfind(programSources, 0) != 0) continue;
    const std::string room = source.substr(programSources.size(), source.find('/', programSources.size()) - programSources.size());
    if (room == "pc98" || room == "host") continue;
    placed.push_back({name, source, static_cast<uintptr_t>(value), static_cast<size_t>(size)});
  }
  EXPECT_TRUE(biasKnown) << "ViewerFlags is not in this program's symbols";
  for (Placed& p : placed) p.address = static_cast<uintptr_t>(p.address + bias);
  return placed;
}

TEST(StartValues, EveryGlobalOfTheProgramIsKeptForTheReset) {
  const std::set<std::string> names = ProgramGlobals();
  ASSERT_GT(names.size(), 50u) << "nm found too few of the program's globals";
  const std::vector<Placed> placed = PlacedGlobals(names);
  // The globals of every subsystem are in this program, whatever it calls.
  EXPECT_GT(placed.size(), names.size() / 2);
  std::string list;
  for (const Placed& p : placed)
    if (!Kept(p.address, p.size)) list += "\n  " + p.name + " (" + p.source + ")";
  EXPECT_TRUE(list.empty()) << "globals with no start value in any list:" << list;
}

}  // namespace
