// The 32-byte header that cel and palette files of the current layout share, for the writers.
#pragma once

#include "kisswriter/kiss_writer.h"

namespace kisswriter {

// Every 16-bit field of both formats is little-endian.
inline void PutU16(Bytes& out, size_t offset, uint16_t value) {
  out[offset] = static_cast<uint8_t>(value & 0xFF);
  out[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// "KiSS", the file's kind, its bits per pixel or per colour, the two sizes at bytes 8 and 10, and
// zeros up to byte 32.
inline Bytes KissHeader(uint8_t kind, uint8_t bits, uint16_t first, uint16_t second) {
  Bytes out(32, 0);
  out[0] = 'K';
  out[1] = 'i';
  out[2] = 'S';
  out[3] = 'S';
  out[4] = kind;
  out[5] = bits;
  PutU16(out, 8, first);
  PutU16(out, 10, second);
  return out;
}

}  // namespace kisswriter
