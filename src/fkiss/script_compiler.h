// The parser's parts: the argument record one keyword's arguments are scanned into, resolving a
// cel reference, and compiling an action into MacroSpace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fkiss/fkiss_tables.h"

// The arguments of one keyword as scanned: bytes, 16-bit values (little-endian), "#" with an
// object number, or texts with their zero byte, in the order of the keyword's argument types.
struct ArgumentRecord {
  static constexpr size_t kSize = 128;
  uint8_t bytes[kSize];
  size_t length = 0;
  // An alarm number's place held no number (a conditional timer written without its alarm).
  bool alarmMissing = false;
};

// The cels a type-2 reference at `position` of the record names, in CelTable order; the position
// moves past the reference. An empty list has been reported on standard output (unless cel files
// are not shared, when names match nothing without a message).
std::vector<uint16_t> ResolveReference(const ArgumentRecord& record, size_t& position);

// Appends the action records of one action (row 19-30) to MacroSpace. False when the action was
// not stored; records of it already appended are then still there for the caller to drop.
bool CompileAction(const FkissKeyword& keyword, const ArgumentRecord& record);

// The 16-bit little-endian value at p.
inline uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
