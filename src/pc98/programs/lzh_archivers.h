// The built-in LZH archivers LHE.COM, LFD.EXE and LHA.EXE: one command line for all three.
#pragma once

#include <string>
#include <vector>

// "NAME e [-options...] ARCHIVE [DIR\] [patterns...]" ("x" as "e": entries always go flat into
// DIR). Options the archivers don't know are ignored. 0 = extracted, 1 = a problem (reported),
// 2 = a command line they don't take (the usage is shown).
int LzhArchiverMain(const std::vector<std::string>& args);
