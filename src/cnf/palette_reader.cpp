// The palette file reader. The first file keeps all its colours; each later file gives up its
// colour 0 and appends the rest at its base, in every palette group.
#include "cnf/palette_reader.h"

#include <cstdio>
#include <cstring>

#include "pc98/dos/dos_file.h"
#include "cnf/cnf_reader.h"
#include "set/set_data.h"
#include "set/line_error.h"

namespace {

constexpr uint8_t kPaletteKind = 0x10;
constexpr size_t kHeaderBytes = 32;

struct PaletteFormat {
  uint8_t bitsPerColor = 12;
  uint16_t colorsPerGroup = 16;
  uint16_t groupCount = 10;
};

uint16_t Word(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

// Reads the header of either layout and leaves the file at the first colour. 0, or 2.
int ReadHeader(DosFile* file, PaletteFormat& format) {
  uint8_t header[kHeaderBytes] = {};
  DosRead(header, 1, sizeof header, file);
  if (std::memcmp(header, "KiSS", 4) != 0) {
    DosSeek(file, 0, SEEK_SET);
    return 0;
  }
  if (header[4] != kPaletteKind) return 2;
  format.bitsPerColor = header[5];
  format.colorsPerGroup = Word(header + 8);
  format.groupCount = Word(header + 10);
  DosSeek(file, kHeaderBytes, SEEK_SET);
  return 0;
}

// Reads one colour into rgb. False at the end of the file. Widths other than 12 and 24 bits read
// nothing and leave rgb as it is.
bool ReadColour(DosFile* file, uint8_t bitsPerColor, uint8_t* rgb) {
  uint8_t bytes[3];
  if (bitsPerColor == 12) {
    if (DosRead(bytes, 1, 2, file) != 2) return false;
    rgb[0] = bytes[0] & 0xF0;
    rgb[1] = static_cast<uint8_t>((bytes[1] & 0x0F) << 4);
    rgb[2] = static_cast<uint8_t>((bytes[0] & 0x0F) << 4);
  } else if (bitsPerColor == 24) {
    if (DosRead(bytes, 1, 3, file) != 3) return false;
    std::memcpy(rgb, bytes, 3);
  }
  return true;
}

void FillGroups(DosFile* file, const PaletteFormat& format, uint16_t first, uint16_t end, bool later) {
  bool ended = false;
  for (uint16_t group = 0; group < kPaletteGroups; ++group) {
    if (later) {
      uint8_t dropped[3];
      if (!ended && !ReadColour(file, format.bitsPerColor, dropped)) ended = true;
    }
    for (uint16_t entry = first; entry < end; ++entry) {
      uint8_t* colour = ColorTable[group][entry];
      bool fromFile = group < format.groupCount && !ended;
      if (fromFile && ReadColour(file, format.bitsPerColor, colour)) continue;
      if (fromFile) ended = true;
      // A group the file lacks, or colours past its end, take group 0's colour (for group 0
      // itself that keeps what the table held).
      std::memcpy(colour, ColorTable[0][entry], 3);
    }
  }
}

}  // namespace

int ReadPaletteFile(const char* path) {
  if (PaletteFileCount >= kMaxPaletteFiles) {
    ReportLineError("Too many palette files");
    return 3;
  }
  DosFile* file = DosOpen(path, "rb");
  if (!file) {
    DosPrintf(DosStderr(), "Can't open %s\n", path);
    return 1;
  }
  PaletteFormat format;
  if (ReadHeader(file, format) != 0) {
    ReportLineError("Bad Palette File");
    DosClose(file);
    return 2;
  }

  bool later = PaletteFileCount > 0;
  // A later file's header may claim no colours at all; it adds none rather than taking back
  // entries that earlier files fill.
  int32_t added = later ? (format.colorsPerGroup > 0 ? format.colorsPerGroup - 1 : 0)
                        : format.colorsPerGroup;
  int32_t first = later ? ColorCount : 0;
  if (first + added > kMaxColors) {
    ReportLineError("Too many colors");
    DosClose(file);
    return 4;
  }
  PaletteTable[PaletteFileCount] = later ? ColorCount : 1;
  ColorCount = static_cast<uint16_t>(first + added);
  FillGroups(file, format, static_cast<uint16_t>(first), ColorCount, later);
  DosClose(file);
  ++PaletteFileCount;
  return 0;
}
