#include "host/picture_capture.h"

#include <png.h>

#include "pc98/machine.h"

namespace {

constexpr int kPc98Width = 640, kPc98Height = 400;

RgbImage Black(int width, int height) {
  return RgbImage{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3, 0)};
}

// A 6-bit DAC component at full 8-bit range: 63 becomes 255.
uint8_t Widen(uint8_t v) { return static_cast<uint8_t>(v << 2 | v >> 4); }

}  // namespace

MonitorSource CurrentMonitorSource() {
  AcceleratorBoard* board = TheMachine().board.get();
  MonitorSource source;
  source.geometry.width = kPc98Width;
  source.geometry.height = kPc98Height;
  if (!board || !board->ShowsBoard()) return source;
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

RgbImage CaptureMonitor() {
  const MonitorSource source = CurrentMonitorSource();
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
