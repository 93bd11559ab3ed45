// The picture the CL-GD54xx's CRT controller sends to the monitor, as its registers describe it:
// size, line length in display memory, and where the picture starts.
#pragma once

#include <array>
#include <cstdint>

struct CrtcGeometry {
  int width = 0;       // pixels per line shown
  int height = 0;      // lines per frame shown (both fields of an interlaced frame)
  uint32_t pitch = 0;  // bytes from one line to the next in display memory
  uint32_t start = 0;  // byte address of the top-left pixel
  bool interlaced = false;

  friend bool operator==(const CrtcGeometry&, const CrtcGeometry&) = default;
};

// From CR00-CR3F, one byte per pixel (256-colour modes):
//   width  = (CR01 + 1) x 8                       horizontal display end, in 8-pixel characters
//   pitch  = (CR13 + 256 x CR1B bit 4) x 8        the offset register, in 8-byte units
//   height = CR12 + 256 x CR07 bit 1 + 512 x CR07 bit 6 + 1, doubled when CR1A bit 0 is set:
//            an interlaced mode counts the lines of one field, and the frame has two
//   start  = 4 x (CR0D + 256 x CR0C + 2^16 x CR1B bit 0 + 2^17 x CR1B bit 2 + 2^18 x CR1B bit 3
//                 + 2^19 x CR1D bit 7)            the start address counts 4-byte units
CrtcGeometry GeometryFromCrtc(const std::array<uint8_t, 64>& cr);
