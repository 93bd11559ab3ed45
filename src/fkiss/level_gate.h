// Which of the later levels' words the engine knows: variables and flow control from level 3 on,
// free names and else-if branches from level 4 on. Below level 3 those words stay unknown.
#pragma once

#include "fkiss/fkiss_level.h"

inline bool FkissLevelThree() { return FkissLevel >= kFkissLevel3; }
inline bool FkissLevelFour() { return FkissLevel >= kFkissLevel4; }
