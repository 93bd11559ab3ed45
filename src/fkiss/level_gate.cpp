#include "fkiss/level_gate.h"

#include "fkiss/fkiss.h"
#include "machine/start_values.h"

uint8_t FkissLevel = 0;

namespace {
const StartValues kLevelStart(FkissStartValues(), FkissLevel);
}  // namespace
