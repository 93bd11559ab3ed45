// Cel files in both layouts, and bare headers for malformed fixtures.
#include "kisswriter/kiss_header.h"
#include "kisswriter/kiss_writer.h"

namespace kisswriter {
namespace {

// Turns cels held as one byte per pixel into file bytes, a header followed by packed rows.
// EncodeCel chooses the header by layout and passes PackRows the cel's own depth, or 4 for the old
// layout. A cel must hold at least width * height pixels, since packing doesn't check.
Bytes PackRows(const Cel& cel, uint8_t depth) {
  Bytes out;
  if (depth == 4) {
    const size_t rowBytes = (static_cast<size_t>(cel.width) + 1) / 2;
    out.assign(rowBytes * cel.height, 0);
    for (int y = 0; y < cel.height; ++y) {
      for (int x = 0; x < cel.width; ++x) {
        // Only the low four bits survive, so an index of 16 in an old-layout file becomes 0, which
        // is transparent.
        const uint8_t v = cel.At(x, y) & 0x0F;
        uint8_t& b = out[y * rowBytes + x / 2];
        // A row of 1, 2, 3 packs to 0x12, 0x30, and the next row starts on a new byte.
        b |= (x % 2 == 0) ? static_cast<uint8_t>(v << 4) : v;
      }
    }
  } else {
    out.assign(cel.pixels.begin(),
               cel.pixels.begin() + static_cast<ptrdiff_t>(cel.width) * cel.height);
  }
  return out;
}

}  // namespace

Cel Cel::Filled(uint8_t depth, uint16_t width, uint16_t height, uint8_t value) {
  Cel cel;
  cel.depth = depth;
  cel.width = width;
  cel.height = height;
  cel.pixels.assign(static_cast<size_t>(width) * height, value);
  return cel;
}

// The row size must stay in step with PackRows. Even 65535 * 65535 fits in 32 bits.
uint32_t CelPixelBytes(uint8_t depth, uint16_t width, uint16_t height) {
  const uint32_t rowBytes = depth == 4 ? (static_cast<uint32_t>(width) + 1) / 2 : width;
  return rowBytes * height;
}

Bytes PackPixels(const Cel& cel) { return PackRows(cel, cel.depth); }

Bytes EncodeCelHeader(const CelHeader& header) {
  Bytes out = KissHeader(header.kind, header.depth, header.width, header.height);
  // KissHeader leaves these bytes zero, so the offsets are added here.
  PutU16(out, 12, header.xOffset);
  PutU16(out, 14, header.yOffset);
  return out;
}

Bytes EncodeOldCelHeader(uint16_t width, uint16_t height) {
  Bytes out(4, 0);
  PutU16(out, 0, width);
  PutU16(out, 2, height);
  return out;
}

Bytes EncodeCel(const Cel& cel, CelLayout layout) {
  Bytes out;
  Bytes pixels;
  if (layout == CelLayout::kOld) {
    out = EncodeOldCelHeader(cel.width, cel.height);
    pixels = PackRows(cel, 4);
  } else {
    out = EncodeCelHeader({.kind = 0x20,
                           .depth = cel.depth,
                           .width = cel.width,
                           .height = cel.height,
                           .xOffset = cel.xOffset,
                           .yOffset = cel.yOffset});
    pixels = PackRows(cel, cel.depth);
  }
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

}  // namespace kisswriter
