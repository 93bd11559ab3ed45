// The program's icon, drawn in code at any size: the window's icon and the desktop's icon files.
#pragma once

#include <cstdint>
#include <vector>

struct RgbaImage {
  int size = 0;               // width and height
  std::vector<uint8_t> rgba;  // size x size x 4 bytes, rows from the top, alpha not premultiplied
};

// A paper doll in a pink dress on a rounded indigo tile, smoothed at its edges.
RgbaImage DrawAppIcon(int size);
