// The Shift-JIS byte test that the program's text handling shares: its texts, names and paths are
// Shift-JIS, and a second byte of a pair must never be taken for a character of its own.
#pragma once

#include <cstdint>

// Whether b starts a double-byte character (0x81-0x9F or 0xE0-0xFC).
constexpr bool IsShiftJisLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
