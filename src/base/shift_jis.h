// The Shift-JIS byte test that the program's text handling shares: its texts, names and paths are
// Shift-JIS, and a second byte of a pair must never be taken for a character of its own.
#pragma once

#include <cstdint>

// Whether b starts a double-byte character (0x81-0x9F or 0xE0-0xFC).
constexpr bool IsShiftJisLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Whether b can be the second byte of a double-byte character (0x40-0x7E or 0x80-0xFC).
constexpr bool IsShiftJisTrail(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Whether the text at p starts a double-byte character: a lead byte and a byte that can follow
// it. A lead byte before the end of the text, "/" or "." stands alone, as a Latin-1 letter in a
// host name does; before 0x5C it is a pair (表 is 95 5C), so that byte is not a separator there.
constexpr bool StartsShiftJisPair(const char* p) {
  return IsShiftJisLead(static_cast<uint8_t>(p[0])) && IsShiftJisTrail(static_cast<uint8_t>(p[1]));
}
