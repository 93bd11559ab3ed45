// The stand-in keeps its state in the Machine, so that BuildMachine gives a new run a machine as
// it starts: every writable global of the pc98 libraries is one of the few named here, which hold
// the machine itself, its logs, or tables made once from files or constants that do not change
// while it runs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "layers/rooms.h"

namespace {

// Demangled names, as c++filt gives them.
const std::set<std::string> kOutsideTheMachine = {
    "(anonymous namespace)::Current()::machine",
    "(anonymous namespace)::DebugLog()::log",
    "(anonymous namespace)::Log()::log",
    "(anonymous namespace)::Convert(char const*, unsigned short)::converters",
    "(anonymous namespace)::Setters()::setters",
    "(anonymous namespace)::Unifont()::table",
    "(anonymous namespace)::Gain(unsigned char)::table",
    "Clock::HostMicros()::start",
    "std::__ioinit",
};

TEST(MachineState, NoStandInStateLivesOutsideTheMachine) {
  std::set<std::string> found;
  for (const auto& [room, path] : rooms::ReadLibraries(MODAVU_ROOM_LIBRARIES_FILE)) {
    if (room.rfind("pc98/", 0) != 0) continue;
    // sysv: name|value|class|type|size|line|section
    const std::string command = "nm --defined-only --format=sysv '" + path + "' | c++filt";
    for (const std::string& line : rooms::OutputLines(command)) {
      const size_t bar = line.find('|');
      const size_t section = line.rfind('|');
      if (bar == std::string::npos || section == bar) continue;
      std::string name = line.substr(0, line.find_last_not_of(' ', bar - 1) + 1);
      // One compiler marks the names of functions that answer a string with their ABI tag.
      for (size_t tag; (tag = name.find("[abi:cxx11]")) != std::string::npos;) name.erase(tag, 11);
      const std::string where = line.substr(line.find_first_not_of(' ', section + 1));
      const bool writable = where.rfind(".bss", 0) == 0 ||
                            (where.rfind(".data", 0) == 0 && where.rfind(".data.rel.ro", 0) != 0);
      // Guard variables, and the tables the lambdas of the profile's setters keep.
      if (!writable || name.rfind("guard variable", 0) == 0 || name.rfind("DW.ref.", 0) == 0) continue;
      if (name.find("::Setters()::") != std::string::npos && name.find("::Setters()::setters") == std::string::npos)
        continue;
      found.insert(name);
    }
  }
  ASSERT_TRUE(found.count("(anonymous namespace)::Current()::machine")) << "nm found no machine";
  std::string list;
  for (const std::string& name : found)
    if (!kOutsideTheMachine.count(name)) list += "\n  " + name;
  EXPECT_TRUE(list.empty()) << "state of the stand-in that BuildMachine does not renew:" << list;
}

}  // namespace
