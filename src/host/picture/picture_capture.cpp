#include "host/picture/picture_capture.h"

#include <png.h>

#include "pc98/machine/machine.h"
#include "pc98/video/unifont_glyphs.h"

namespace {

constexpr int kPc98Width = 640, kPc98Height = 400;

RgbImage Black(int width, int height) {
  return RgbImage{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3, 0)};
}

// A 6-bit DAC component at full 8-bit range: 63 becomes 255.
uint8_t Widen(uint8_t v) { return static_cast<uint8_t>(v << 2 | v >> 4); }

// The image as indices into a palette of its colours (RGB, in order of first use), if it has at
// most 256 of them.
bool ToPalette(const RgbImage& image, std::vector<uint8_t>& indices, std::vector<uint8_t>& palette) {
  // An open-addressed table of the colours seen, twice the room of a full palette and more.
  constexpr uint32_t kSlotBits = 10, kSlots = 1u << kSlotBits, kEmpty = UINT32_MAX;
  std::array<uint32_t, kSlots> keys;
  keys.fill(kEmpty);
  std::array<uint8_t, kSlots> slotIndex{};
  const size_t pixels = static_cast<size_t>(image.width) * image.height;
  indices.resize(pixels);
  palette.clear();
  uint32_t lastKey = kEmpty;
  uint8_t lastIndex = 0;
  const uint8_t* p = image.rgb.data();
  for (size_t i = 0; i < pixels; ++i, p += 3) {
    const uint32_t key = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    if (key != lastKey) {
      uint32_t slot = (key * 2654435761u) >> (32 - kSlotBits);
      while (keys[slot] != kEmpty && keys[slot] != key) slot = (slot + 1) & (kSlots - 1);
      if (keys[slot] == kEmpty) {
        if (palette.size() == 256 * 3) return false;
        keys[slot] = key;
        slotIndex[slot] = static_cast<uint8_t>(palette.size() / 3);
        palette.insert(palette.end(), p, p + 3);
      }
      lastKey = key;
      lastIndex = slotIndex[slot];
    }
    indices[i] = lastIndex;
  }
  return true;
}

}  // namespace

MonitorSource TextScreenSource() {
  MonitorSource source;
  source.geometry.width = kPc98Width;
  source.geometry.height = kPc98Height;
  return source;
}

bool MonitorShowsBoard() {
  const AcceleratorBoard* board = TheMachine().board.get();
  return board && board->ShowsBoard();
}

MonitorSource CurrentMonitorSource() {
  MonitorSource source = TextScreenSource();
  if (!MonitorShowsBoard()) return source;
  AcceleratorBoard* board = TheMachine().board.get();
  source.board = true;
  source.geometry = board->Chip().Geometry();
  if (board->Chip().PictureOn()) source.chip = &board->Chip();
  return source;
}

MonitorColours ColoursOf(const Gd54xx& chip) {
  const Gd54xxDac& dac = chip.Dac();
  MonitorColours colours;
  for (int i = 0; i < 256; ++i) {
    auto e = dac.Entry(static_cast<uint8_t>(i & dac.PixelMask()));
    colours[i] = {Widen(e[0]), Widen(e[1]), Widen(e[2])};
  }
  return colours;
}

// The PC-98's graphics planes are not drawn: the program draws on the board's.
RgbImage TextScreenPicture() {
  const TextScreen& screen = TheMachine().textScreen;
  RgbImage image = Black(kPc98Width, kPc98Height);
  constexpr int kCellWidth = TextScreen::kCellWidth, kCellHeight = TextScreen::kCellHeight;
  for (int row = 0; row < TextScreen::kRows; ++row) {
    for (int column = 0; column < TextScreen::kColumns; ++column) {
      const uint16_t code = screen.Code(column, row);
      const uint8_t attribute = screen.Attribute(column, row);
      const auto low = static_cast<uint8_t>(code), high = static_cast<uint8_t>(code >> 8);
      // An ANK code is JIS X 0201 in the character generator's rows 0x29 and 0x2A; a full-width
      // one shows the left or the right half of its 16-dot glyph.
      GlyphRows glyph;
      int shift = 8;
      if (high == 0) {
        glyph = low < 0x80 ? JisGlyph(static_cast<uint16_t>(0x2900 | low))
                           : JisGlyph(static_cast<uint16_t>(0x2A00 | (low - 0x80)));
      } else {
        glyph = JisGlyph(static_cast<uint16_t>(((low & 0x7F) + 0x20) << 8 | high));
        if (low & TextScreen::kRightHalf) shift = 0;
      }
      const std::array<uint8_t, 3> ink = {
          static_cast<uint8_t>(attribute & TextScreen::kRed ? 255 : 0),
          static_cast<uint8_t>(attribute & TextScreen::kGreen ? 255 : 0),
          static_cast<uint8_t>(attribute & TextScreen::kBlue ? 255 : 0)};
      for (int y = 0; y < kCellHeight; ++y) {
        auto dots = static_cast<uint8_t>(glyph[y] >> shift);
        if (!(attribute & TextScreen::kShown)) dots = 0;
        if ((attribute & TextScreen::kUnderline) && y == kCellHeight - 1) dots = 0xFF;
        if (attribute & TextScreen::kReverse) dots = static_cast<uint8_t>(~dots);
        for (int x = 0; x < kCellWidth; ++x) {
          if (!(dots & (0x80 >> x))) continue;
          uint8_t* p = &image.rgb[(static_cast<size_t>(row * kCellHeight + y) * kPc98Width + column * kCellWidth + x) * 3];
          p[0] = ink[0], p[1] = ink[1], p[2] = ink[2];
        }
      }
    }
  }
  return image;
}

RgbImage CaptureMonitor() {
  const MonitorSource source = CurrentMonitorSource();
  if (!source.board) return TextScreenPicture();
  const CrtcGeometry& g = source.geometry;
  RgbImage image = Black(g.width, g.height);
  if (!source.chip) return image;

  const MonitorColours colours = ColoursOf(*source.chip);
  std::vector<uint8_t> line(g.width);
  uint8_t* out = image.rgb.data();
  for (int y = 0; y < g.height; ++y) {
    source.chip->Vram().ReadBlock(g.start + static_cast<uint32_t>(y) * g.pitch, line.data(), line.size());
    for (int x = 0; x < g.width; ++x, out += 3) {
      const auto& c = colours[line[x]];
      out[0] = c[0], out[1] = c[1], out[2] = c[2];
    }
  }
  return image;
}

uint8_t MonitorIndexAt(int x, int y) {
  const AcceleratorBoard* board = TheMachine().board.get();
  if (!board) return 0;
  CrtcGeometry g = board->Chip().Geometry();
  return board->Chip().Vram().Read(g.start + static_cast<uint32_t>(y) * g.pitch + static_cast<uint32_t>(x));
}

bool WritePng(const std::string& path, const RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  // No filters and a low zlib level: the picture's large plain areas compress well without them.
  png.flags = PNG_IMAGE_FLAG_FAST;
  std::vector<uint8_t> indices, palette;
  if (ToPalette(image, indices, palette)) {
    png.format = PNG_FORMAT_RGB_COLORMAP;
    png.colormap_entries = static_cast<png_uint_32>(palette.size() / 3);
    return png_image_write_to_file(&png, path.c_str(), 0, indices.data(), 0, palette.data()) != 0;
  }
  png.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr) != 0;
}

bool ReadPng(const std::string& path, RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  image = RgbImage{static_cast<int>(png.width), static_cast<int>(png.height), std::move(rgb)};
  return true;
}
