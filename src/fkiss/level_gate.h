// Which of the later levels' words the engine knows: variables and flow control from level 3 on,
// free names and else-if branches from level 4 on. Below level 3 those words stay unknown.
#pragma once

#include <cstdint>

// Levels are held as the code their version event announces.
constexpr uint8_t kFkissLevel3 = 4, kFkissLevel4 = 5;
extern uint8_t FkissLevel;

inline bool FkissLevelThree() { return FkissLevel >= kFkissLevel3; }
inline bool FkissLevelFour() { return FkissLevel >= kFkissLevel4; }
