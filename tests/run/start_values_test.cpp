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
#include <utility>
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

// Not globals of the program: the guard variables of function-local statics, the lists, and what
// AddressSanitizer adds beside each global (its one-definition markers and its tables).
bool Exempt(const std::string& name) {
  static const std::regex kList("_ZZ[0-9]+[A-Za-z]+StartValuesvE4list");
  return name.rfind("_ZGV", 0) == 0 || name.rfind("__odr_asan", 0) == 0 || name.rfind("__asan", 0) == 0 ||
         std::regex_match(name, kList);
}

// The writable data and bss symbols the program's own libraries define, as nm lists them: global
// ones by name, file-local ones by the source file they are local to and their name.
struct ProgramSymbols {
  std::set<std::string> global;
  std::set<std::pair<std::string, std::string>> local;
  size_t Count() const { return global.size() + local.size(); }
};

ProgramSymbols ProgramGlobals() {
  ProgramSymbols symbols;
  for (const auto& [room, path] : rooms::ReadLibraries(MODAVU_ROOM_LIBRARIES_FILE)) {
    if (room.rfind("pc98", 0) == 0 || room.rfind("host", 0) == 0) continue;
    // "library:member.o:name|value|class|type|size|line|section"
    for (const std::string& line : rooms::OutputLines("nm -A --defined-only --format=sysv '" + path + "'")) {
      const size_t member = path.size() + 1, name = line.find(':', member) + 1;
      if (line.compare(0, path.size(), path) != 0 || name == 0) continue;
      std::vector<std::string> fields;
      size_t start = name;
      for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
        fields.push_back(line.substr(start, bar - start));
      fields.push_back(line.substr(start));
      if (fields.size() < 7) continue;
      const std::string symbol = fields[0].substr(0, fields[0].find_last_not_of(' ') + 1);
      const std::string kind = fields[2].substr(fields[2].find_first_not_of(' '), 1);
      const std::string section = fields[6].substr(fields[6].find_first_not_of(' '));
      const bool writable = section.rfind(".bss", 0) == 0 ||
                            (section.rfind(".data", 0) == 0 && section.rfind(".data.rel.ro", 0) != 0);
      if (!writable || Exempt(symbol) || (kind != "b" && kind != "d" && kind != "B" && kind != "D")) continue;
      // The member is the source's object, "name.cpp.o"; the file symbol names "name.cpp".
      std::string source = line.substr(member, name - 1 - member);
      source = source.substr(0, source.size() - 2);
      if (kind == "b" || kind == "d") symbols.local.insert({source, symbol});
      else symbols.global.insert(symbol);
    }
  }
  return symbols;
}

struct Placed {
  std::string name, source;
  uintptr_t address;
  size_t size;
};

// Those symbols where this test program holds them, at their run-time addresses. readelf lists
// the symbol table in its order: each object's file symbol, then the object's local symbols.
std::vector<Placed> PlacedGlobals(const ProgramSymbols& symbols) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<Placed> placed;
  int64_t bias = 0;
  bool biasKnown = false, inSymtab = false;
  std::string file;
  for (const std::string& line : rooms::OutputLines("readelf -sW '" + self + "'")) {
    if (line.find("Symbol table '.symtab'") != std::string::npos) inSymtab = true;
    if (!inSymtab) continue;
    // "Num: Value Size Type Bind Vis Ndx Name"
    char value[32] = {}, size[32] = {}, type[16] = {}, bind[16] = {}, vis[16] = {}, ndx[16] = {}, name[1024] = {};
    if (std::sscanf(line.c_str(), "%*s %31s %31s %15s %15s %15s %15s %1023s", value, size, type, bind, vis, ndx,
                    name) != 7)
      continue;
    const std::string kind = type, symbol = name;
    if (kind == "FILE") {
      file = symbol;
      continue;
    }
    if (kind != "OBJECT" || std::string(ndx) == "UND") continue;
    const uintptr_t address = std::stoull(value, nullptr, 16);
    if (symbol == "ViewerFlags") {
      bias = static_cast<int64_t>(reinterpret_cast<uintptr_t>(&ViewerFlags) - address);
      biasKnown = true;
    }
    const bool local = std::string(bind) == "LOCAL";
    if (local ? !symbols.local.count({file, symbol}) : !symbols.global.count(symbol)) continue;
    placed.push_back({symbol, local ? file : "", address, static_cast<size_t>(std::stoull(size, nullptr, 0))});
  }
  EXPECT_TRUE(biasKnown) << "ViewerFlags is not in this program's symbol table";
  for (Placed& p : placed) p.address = static_cast<uintptr_t>(p.address + bias);
  return placed;
}

TEST(StartValues, EveryGlobalOfTheProgramIsKeptForTheReset) {
  const ProgramSymbols symbols = ProgramGlobals();
  ASSERT_GT(symbols.Count(), 50u) << "nm found too few of the program's globals";
  const std::vector<Placed> placed = PlacedGlobals(symbols);
  // Most subsystems' globals are in this program, whatever it calls.
  EXPECT_GT(placed.size(), symbols.Count() / 2);
  std::string list;
  for (const Placed& p : placed)
    if (!Kept(p.address, p.size)) list += "\n  " + p.name + (p.source.empty() ? "" : " (" + p.source + ")");
  EXPECT_TRUE(list.empty()) << "globals with no start value in any list:" << list;
}

}  // namespace
