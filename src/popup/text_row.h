// Measuring one row of popup text: how much of a Shift-JIS string fits a number of columns.
#pragma once

#include <cstdint>

// The widest rows any display mode has room for, in 8-pixel columns.
constexpr uint16_t kMaxTextColumns = 160;

// The number of bytes of s that fill at most `room` columns (no more than kMaxTextColumns): a
// double-byte character is not split, nor begun in the last column; control characters become
// spaces in s as they are taken.
uint16_t TakeTextRow(char* s, int32_t room);
