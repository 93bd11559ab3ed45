// Every symbol a room's library needs from another room comes from a room below it. The linker
// alone would not say: with the libraries in one command line, a call up into a room whose object
// happens to be linked already resolves.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "layers/rooms.h"

namespace {

struct Symbols {
  std::set<std::string> defined, undefined;
};

// nm's "TYPE NAME" lines of a library: defined symbols that other objects can link to, and the
// undefined ones.
Symbols LibrarySymbols(const std::string& path) {
  Symbols symbols;
  for (const std::string& line : rooms::OutputLines("nm --format=posix '" + path + "' 2>/dev/null")) {
    // "name type [value size]"; the archive's member lines end in "]:".
    const size_t space = line.find(' ');
    if (space == std::string::npos || space + 1 >= line.size() || line.back() == ':') continue;
    const std::string name = line.substr(0, space);
    const char type = line[space + 1];
    if (type == 'U') symbols.undefined.insert(name);
    else if (std::string("TDBRWVuiGS").find(type) != std::string::npos) symbols.defined.insert(name);
  }
  return symbols;
}

TEST(LinkDirection, NoRoomNeedsASymbolOfARoomAboveOrBesideIt) {
  const rooms::Uses uses = rooms::ReadUses(MODAVU_ROOMS_FILE);
  const auto libraries = rooms::ReadLibraries(MODAVU_ROOM_LIBRARIES_FILE);
  ASSERT_GT(libraries.size(), 10u) << MODAVU_ROOM_LIBRARIES_FILE;
  std::map<std::string, Symbols> symbols;
  for (const auto& [room, path] : libraries) {
    symbols[room] = LibrarySymbols(path);
    EXPECT_FALSE(symbols[room].defined.empty()) << room << ": nm found nothing in " << path;
  }
  std::string list;
  for (const auto& [room, own] : symbols) {
    const std::set<std::string> reachable = rooms::Reachable(uses, room);
    for (const std::string& name : own.undefined) {
      bool below = false;
      std::string elsewhere;
      for (const auto& [other, theirs] : symbols) {
        if (!theirs.defined.count(name)) continue;
        if (reachable.count(other)) below = true;
        else elsewhere = other;
      }
      if (!below && !elsewhere.empty()) list += "\n  " + room + " needs " + name + " of " + elsewhere;
    }
  }
  EXPECT_TRUE(list.empty()) << "symbols taken from rooms not below:" << list;
}

}  // namespace
