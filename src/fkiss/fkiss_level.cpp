#include "fkiss/fkiss_level.h"

#include <cstring>

#include "fkiss/fkiss.h"
#include "fkiss/fkiss_tables.h"
#include "base/start_values.h"
#include "pc98/dos/dos_file.h"
#include "pc98/machine/dos_process.h"

uint8_t FkissLevel = kHighestFkissLevel;
uint16_t VersionHandlers[kVersionSlots] = {};

namespace {

const StartValues kLevelStart(FkissStartValues(), FkissLevel, VersionHandlers);

}  // namespace

void ReadFkissLevel() {
  FkissLevel = kHighestFkissLevel;
  const char* level = DosGetEnv("FKISSLEVEL");
  if (!level || !*level) return;
  if (std::strcmp(level, "1") == 0) {
    FkissLevel = kFkissLevel1;
  } else if (std::strcmp(level, "2") == 0) {
    FkissLevel = kFkissLevel2;
  } else if (std::strcmp(level, "3") == 0) {
    FkissLevel = kFkissLevel3;
  } else if (std::strcmp(level, "2.1") == 0) {
    FkissLevel = kFkissLevel21;
  } else if (std::strcmp(level, "4") != 0) {
    DosPrintf(DosStderr(), "FKISSLEVEL=%s is no FKiSS level (1, 2, 2.1, 3, 4): using 4\n", level);
  }
}

void FkissRaiseVersionEvents() {
  if (FkissLevel == kFkissLevel1) return;
  // A code without a handler has nothing to run: it is not raised at all.
  for (uint16_t code = 0; code <= FkissLevel; ++code)
    if (VersionHandlers[code] != 0) FkissRaise(kEventVersion, code);
}
