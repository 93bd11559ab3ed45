// Palette files in both layouts.
#include "kisswriter/kiss_header.h"
#include "kisswriter/kiss_writer.h"

namespace kisswriter {
namespace {

// Turns a palette into the bytes of a palette file. The old layout has no header and a fixed grid
// of 10 groups of 16 two-byte colours, 320 bytes in all, whatever the palette holds. The current
// layout starts with a header that gives the real dimensions and colour depth, and both pass their
// colours through AppendColour.
constexpr int kOldGroups = 10;
constexpr int kOldColours = 16;

// Any depth other than 12 is written as three full bytes.
void AppendColour(Bytes& out, Rgb colour, uint8_t bitsPerColor) {
  if (bitsPerColor == 12) {
    const auto two = EncodeColor12(colour);
    out.insert(out.end(), two.begin(), two.end());
  } else {
    out.push_back(colour.red);
    out.push_back(colour.green);
    out.push_back(colour.blue);
  }
}

}  // namespace

Palette Palette::Make(uint8_t bitsPerColor, int colorsPerGroup, int groupCount,
                      const std::function<Rgb(int group, int color)>& colour) {
  Palette palette;
  palette.bitsPerColor = bitsPerColor;
  palette.groups.resize(groupCount);
  for (int g = 0; g < groupCount; ++g) {
    for (int c = 0; c < colorsPerGroup; ++c) palette.groups[g].push_back(colour(g, c));
  }
  return palette;
}

// Keeps the upper four bits of each channel, red and blue sharing the first byte: {0x12, 0x34,
// 0x56} becomes 0x15, 0x03.
std::array<uint8_t, 2> EncodeColor12(Rgb colour) {
  return {static_cast<uint8_t>((colour.red & 0xF0) | (colour.blue >> 4)),
          static_cast<uint8_t>(colour.green >> 4)};
}

Bytes EncodePaletteHeader(const PaletteHeader& header) {
  return KissHeader(header.kind, header.bitsPerColor, header.colorsPerGroup, header.groupCount);
}

Bytes EncodePalette(const Palette& palette, PaletteLayout layout) {
  Bytes out;
  if (layout == PaletteLayout::kOld) {
    for (int g = 0; g < kOldGroups; ++g) {
      for (int c = 0; c < kOldColours; ++c) {
        // Stays as it is where the palette has no such group or colour, so the grid is always
        // full.
        Rgb colour{};
        if (g < static_cast<int>(palette.groups.size()) &&
            c < static_cast<int>(palette.groups[g].size())) {
          colour = palette.groups[g][c];
        }
        AppendColour(out, colour, 12);
      }
    }
    return out;
  }
  // The first group sets the width for all: shorter groups are padded below and longer ones cut,
  // so the data matches the header.
  const size_t colours = palette.groups.empty() ? 0 : palette.groups[0].size();
  out = EncodePaletteHeader({.kind = 0x10,
                             .bitsPerColor = palette.bitsPerColor,
                             .colorsPerGroup = static_cast<uint16_t>(colours),
                             .groupCount = static_cast<uint16_t>(palette.groups.size())});
  for (const auto& group : palette.groups) {
    for (size_t c = 0; c < colours; ++c) {
      AppendColour(out, c < group.size() ? group[c] : Rgb{}, palette.bitsPerColor);
    }
  }
  return out;
}

}  // namespace kisswriter
