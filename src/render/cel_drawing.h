// Drawing one cel into the picture that the compositor is building in the work buffers.
#pragma once

#include <cstdint>

#include "render/row_merge.h"
#include "ems/work_buffers.h"

// The picture of one pass: rows of width bytes, rowsPerBand whole rows in each band.
struct Picture {
  int16_t x, y, right, bottom;  // canvas rectangle, inclusive
  uint16_t width;
  uint16_t rowsPerBand;
  uint8_t* bands[kMaxWorkBuffers];
  RowBlocks* finished;  // one entry per picture row
};

// Where the EMS window was last mapped while one picture is built: the first page it shows, or -1
// before the first mapping. Cels whose bytes it already shows are read without mapping it again.
struct StoreWindow {
  int32_t page = -1;
  const uint8_t* frame = nullptr;
};

// Lays cel i, whose top-left lies at canvas (cx, cy) and which meets the picture's rectangle,
// under what the picture already holds.
void DrawCel(uint16_t i, uint16_t cx, uint16_t cy, const Picture& picture, StoreWindow& window);
