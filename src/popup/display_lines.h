// Display lines of the document viewer: a file line cut into rows of the window's width.
#pragma once

#include <cstdint>

#include "pc98/core/memory.h"

// The most display lines one call makes.
constexpr uint16_t kMaxDisplayLinesPerCall = 40;

// Cuts s into lines of at most `columns` columns, each a NUL-ended string of its own in the far
// heap, their addresses in out (kMaxDisplayLinesPerCall of them at most). A double-byte character
// is not split (in a line narrower than two columns it is taken whole all the same, the only way
// on); a tab advances to the next multiple of 8 columns, or ends the line when that would reach
// its end; other control characters become spaces. The number of lines made: 0 for an empty s,
// and 0 when memory ran out (nothing is kept then). When s needs more lines than a call makes,
// *rest is where the lines stopped, else the end of s.
uint16_t SplitDisplayLines(const char* s, int16_t columns, FarPtr* out, const char** rest = nullptr);
