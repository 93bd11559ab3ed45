// The cel file reader: stores the pixels of one cel line's file in the pixel store, or shares
// the copy stored for an earlier line, and fills the cel's geometry.
#pragma once

#include <cstdint>

#include "ems/ems_pager.h"

// Where the next stored run of pixels begins.
extern PixelLocation StoreCursor;

// Results of ReadCelFile.
constexpr int kCelStored = 0;
constexpr int kCelNotOpened = 1;  // the cel is dropped and loading goes on
constexpr int kCelBadFile = 2;
constexpr int kCelEmsFull = 32;

int ReadCelFile(uint16_t celIndex, const char* directory, const char* fileName, uint8_t paletteFile);
