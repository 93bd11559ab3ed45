// The keywords of the levels above 1: the collision events, `version`, and the actions of levels 2
// and 2.1. A word is one of them only at its level or above; below, it is an unknown word.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fkiss/fkiss_tables.h"

struct ExtendedKeyword {
  FkissKeyword keyword;
  uint8_t level;  // the lowest level (fkiss_level.h) that knows the word
  bool event;
};

// The keyword named by an upper-case word at the current level, or null; `event` tells events
// from actions. The level-1 table is searched first.
const FkissKeyword* FindKeyword(const char* word, bool& event);

// The action keyword of an opcode, at any level.
const FkissKeyword* ActionOfOpcode(uint8_t opcode);

// The two-target events whose handlers are kept per pair of targets (collision_events.h).
inline bool IsCollisionEvent(uint16_t code) {
  return code == kEventIn || code == kEventOut || (code >= kEventStillIn && code <= kEventApart);
}
