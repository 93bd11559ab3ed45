#include "host/sdl/app_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

// Shapes are drawn in unit coordinates: (0, 0) the icon's top left, (1, 1) its bottom right.
using Inside = std::function<bool(double, double)>;

struct Layer {
  Inside inside;
  std::array<uint8_t, 3> colour;
};

Inside Disc(double cx, double cy, double r) {
  return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Inside Box(double x0, double y0, double x1, double y1) {
  return [=](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

Inside RoundedBox(double x0, double y0, double x1, double y1, double r) {
  return [=](double x, double y) {
    double dx = std::max({x0 + r - x, 0.0, x - (x1 - r)});
    double dy = std::max({y0 + r - y, 0.0, y - (y1 - r)});
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= r * r;
  };
}

// A segment from (ax, ay) to (bx, by) with round ends, r its half width.
Inside Limb(double ax, double ay, double bx, double by, double r) {
  return [=](double x, double y) {
    double vx = bx - ax, vy = by - ay;
    double t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    double dx = x - (ax + t * vx), dy = y - (ay + t * vy);
    return dx * dx + dy * dy <= r * r;
  };
}

// A skirt: narrow at the waist (y0), wide at the hem (y1).
Inside Skirt(double y0, double y1, double waist, double hem) {
  return [=](double x, double y) {
    if (y < y0 || y > y1) return false;
    double half = waist + (hem - waist) * (y - y0) / (y1 - y0);
    return std::abs(x - 0.5) <= half;
  };
}

// Back to front; a point takes the colour of the front-most layer that holds it.
const std::vector<Layer>& Layers() {
  static const std::array<uint8_t, 3> kTile{58, 64, 140}, kHair{92, 52, 34}, kSkin{255, 218, 185},
      kDress{232, 80, 122}, kShoes{60, 40, 60}, kRibbon{255, 236, 120};
  static const std::vector<Layer> layers = {
      {RoundedBox(0.03, 0.03, 0.97, 0.97, 0.18), kTile},
      {Disc(0.5, 0.25, 0.135), kHair},
      {Box(0.375, 0.25, 0.625, 0.42), kHair},
      {Limb(0.41, 0.44, 0.27, 0.64, 0.04), kSkin},
      {Limb(0.59, 0.44, 0.73, 0.64, 0.04), kSkin},
      {Box(0.43, 0.76, 0.47, 0.9), kSkin},
      {Box(0.53, 0.76, 0.57, 0.9), kSkin},
      {Box(0.415, 0.88, 0.475, 0.93), kShoes},
      {Box(0.525, 0.88, 0.585, 0.93), kShoes},
      {Box(0.47, 0.34, 0.53, 0.42), kSkin},
      {Disc(0.5, 0.28, 0.1), kSkin},
      {Box(0.385, 0.16, 0.615, 0.22), kHair},
      {RoundedBox(0.4, 0.4, 0.6, 0.55, 0.05), kDress},
      {Skirt(0.52, 0.8, 0.09, 0.22), kDress},
      {Disc(0.5, 0.46, 0.03), kRibbon},
  };
  return layers;
}

}  // namespace

RgbaImage DrawAppIcon(int size) {
  // Each pixel averages a grid of samples, so that edges stay smooth at 16 pixels as at 256.
  constexpr int kGrid = 4;
  RgbaImage image{size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      double sum[3] = {0, 0, 0};
      int covered = 0;
      for (int sy = 0; sy < kGrid; ++sy) {
        for (int sx = 0; sx < kGrid; ++sx) {
          double x = (px + (sx + 0.5) / kGrid) / size, y = (py + (sy + 0.5) / kGrid) / size;
          const Layer* top = nullptr;
          for (const Layer& layer : Layers())
            if (layer.inside(x, y)) top = &layer;
          if (!top) continue;
          ++covered;
          for (int c = 0; c < 3; ++c) sum[c] += top->colour[c];
        }
      }
      uint8_t* out = &image.rgba[(static_cast<size_t>(py) * size + px) * 4];
      for (int c = 0; c < 3; ++c) out[c] = covered ? static_cast<uint8_t>(std::lround(sum[c] / covered)) : 0;
      out[3] = static_cast<uint8_t>(std::lround(255.0 * covered / (kGrid * kGrid)));
    }
  }
  return image;
}
