// The FKiSS level the engine runs at, and the `version` events that announce it to a set.
#pragma once

#include <cstdint>

// A level is held as the code its `version` event announces: 0 for level 1 (the engine exactly as
// it was before collisions and the later commands), 2 for level 2, 3 for level 2.1. Code 1 is the
// intermediate level between 1 and 2, which is announced with the higher ones and never chosen.
constexpr uint8_t kFkissLevel1 = 0, kFkissLevel2 = 2, kFkissLevel21 = 3;
// Level 3 is code 4, level 4 code 5; level 4 is the default, and a set may ask for a lower one.
constexpr uint8_t kFkissLevel3 = 4, kFkissLevel4 = 5;
constexpr uint8_t kHighestFkissLevel = kFkissLevel4;
extern uint8_t FkissLevel;

// `version(n)` handlers are kept for codes 0 to this - 1; higher codes name levels not built.
constexpr uint16_t kVersionSlots = 8;
extern uint16_t VersionHandlers[kVersionSlots];

// Takes the level from the DOS environment variable FKISSLEVEL ("1", "2", "2.1", "3" or "4"); without it,
// the highest level built. Another value is reported and the highest level is used.
void ReadFkissLevel();
