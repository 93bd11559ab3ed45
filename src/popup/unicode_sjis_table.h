// The table from Unicode to the Shift-JIS codes of the characters the PC-98's character
// generator holds, with which the document viewer shows UTF-8 documents.
//
// The table is data of the program, made when the program is built (by tools/sjis_table from the
// same JIS X 0208 and NEC row 13 mapping that the stand-in's character generator draws with), so
// that the program itself converts without calling any library of the host, as it must on the
// machine, and every code it produces is one the generator has a glyph for.
#pragma once

#include <cstdint>

struct UnicodeSjisPair {
  uint16_t unicode;
  uint16_t sjis;  // lead byte in the high byte
};

// Sorted by unicode, each unicode once.
extern const UnicodeSjisPair kUnicodeSjisTable[];
extern const uint16_t kUnicodeSjisTableSize;
