#include "pc98/programs/builtin_programs.h"

#include <strings.h>

#include "pc98/programs/command_interpreter.h"
#include "pc98/programs/lzh_archivers.h"
#include "pc98/machine/machine.h"

namespace {

struct Builtin {
  const char* name;
  BuiltinMain main;
  bool archiver;
};

constexpr Builtin kBuiltins[] = {
    {kCommandInterpreterName, CommandInterpreterMain, false},
    {"LHE.COM", LzhArchiverMain, true},
    {"LFD.EXE", LzhArchiverMain, true},
    {"LHA.EXE", LzhArchiverMain, true},
};

}  // namespace

BuiltinMain FindBuiltin(const std::string& name) {
  for (const Builtin& b : kBuiltins) {
    if (strcasecmp(b.name, name.c_str()) != 0) continue;
    if (b.archiver && !TheMachine().profile.builtinArchivers) return nullptr;
    return b.main;
  }
  return nullptr;
}

BuiltinMain BuiltinAt(const std::string& dosPath) {
  if (dosPath.size() <= 3 || strncasecmp(dosPath.c_str(), kBuiltinDrive, 3) != 0) return nullptr;
  return FindBuiltin(dosPath.substr(3));
}
