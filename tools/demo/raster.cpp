// Shaded shapes with outlines on a canvas of palette indices.
#include "demo/raster.h"

#include <algorithm>
#include <cmath>

namespace demo {
namespace {

// Light from the upper left, in front: the usual direction of hand-drawn paper dolls.
constexpr double kLightX = -0.45;
constexpr double kLightY = -0.55;
constexpr double kLightZ = 0.70;
constexpr double kAmbient = 0.22;

// Each value from 0 to 15 occurs once, so Fill can turn a cell into an evenly spaced offset
// between about -0.47 and +0.47 of a ramp step.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

Box Merge(const Box& a, const Box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Box BoxOf(double x0, double y0, double x1, double y1) {
  // One pixel of margin on each side keeps rounding from cutting off an edge pixel. A span of 2.3
  // to 5.6 becomes 1 to 7, with 7 itself excluded.
  return {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
          static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
}

}  // namespace

double Lambert(double nx, double ny, double nz) {
  // The light vector's length is about 0.9975, not 1, so the dot product is divided by it. A
  // normal of (0, 0, 1) then gives 0.22 + 0.78 * 0.70 / 0.9975, about 0.77.
  const double len = std::sqrt(kLightX * kLightX + kLightY * kLightY + kLightZ * kLightZ);
  const double d = (nx * kLightX + ny * kLightY + nz * kLightZ) / len;
  return std::clamp(kAmbient + (1.0 - kAmbient) * std::max(0.0, d), 0.0, 1.0);
}

// Both radii must be positive, because the lambdas divide by them.
Shape Ellipse(double cx, double cy, double rx, double ry) {
  Shape s;
  s.inside = [=](double x, double y) {
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0;
  };
  s.light = [=](double x, double y) {
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    // Inside the ellipse u, v and w form a unit vector, as Lambert expects. The max keeps rounding
    // at the rim from taking the root of a negative number.
    const double w = std::sqrt(std::max(0.0, 1.0 - u * u - v * v));
    return Lambert(u, v, w);
  };
  s.box = BoxOf(cx - rx, cy - ry, cx + rx, cy + ry);
  return s;
}

Shape Capsule(Vec a, Vec b, double ra, double rb) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  // The floor avoids a division by zero when a equals b. Then t and the perpendicular are zero,
  // and the capsule becomes a disc of radius ra around a.
  const double len2 = std::max(1e-9, dx * dx + dy * dy);
  const double len = std::sqrt(len2);
  const double px = -dy / len, py = dx / len;  // unit perpendicular
  // Where along the axis a point lies, how far from it, and the radius there.
  auto measure = [=](double x, double y, double& side, double& radius) {
    // Clamping t to the segment is what rounds the ends: beyond them the distance is measured to a
    // or b itself. With a = (0,0), b = (10,0), ra = 4 and rb = 2, the point (5,1) gets t = 0.5,
    // radius 3 and distance 1, so it is inside.
    const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0);
    const double cx = a.x + t * dx, cy = a.y + t * dy;
    radius = ra + (rb - ra) * t;
    side = (x - cx) * px + (y - cy) * py;
    return std::hypot(x - cx, y - cy);
  };
  Shape s;
  s.inside = [=](double x, double y) {
    double side, radius;
    return measure(x, y, side, radius) <= radius;
  };
  s.light = [=](double x, double y) {
    double side, radius;
    measure(x, y, side, radius);
    // The signed distance from the axis over the radius is the sine of the normal's tilt. The
    // shading therefore varies across the limb, not towards its ends.
    const double sn = std::clamp(side / radius, -1.0, 1.0);
    return Lambert(sn * px, sn * py, std::sqrt(std::max(0.0, 1.0 - sn * sn)));
  };
  const double r = std::max(ra, rb);
  s.box = BoxOf(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
                std::max(a.y, b.y) + r);
  return s;
}

// left and right are copied into both lambdas and called again for each tested point, so whatever
// they refer to must outlive the shape.
Shape Profile(double y0, double y1, std::function<double(double)> left,
              std::function<double(double)> right) {
  Shape s;
  s.inside = [=](double x, double y) {
    return y >= y0 && y <= y1 && x >= left(y) && x <= right(y);
  };
  s.light = [=](double x, double y) {
    const double l = left(y), r = right(y);
    // u runs from -1 at the left edge to 1 at the right, and a row without width counts as its
    // middle.
    const double u = r > l ? std::clamp(2.0 * (x - l) / (r - l) - 1.0, -1.0, 1.0) : 0.0;
    const double v = -0.25 + 0.5 * (y - y0) / std::max(1.0, y1 - y0);  // a little darker below
    return Lambert(u, v, std::sqrt(std::max(0.0, 1.0 - u * u)));
  };
  double minX = 1e9, maxX = -1e9;
  // The edges are sampled every half unit; a bulge between two samples has only BoxOf's margin to
  // cover it. When y1 < y0 nothing is sampled and the box stays inverted, so Fill paints nothing.
  for (double y = y0; y <= y1; y += 0.5) {
    minX = std::min(minX, left(y));
    maxX = std::max(maxX, right(y));
  }
  s.box = BoxOf(minX, y0, maxX, y1);
  return s;
}

Shape Polygon(std::vector<Vec> points) {
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (const Vec& p : points) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  Shape s;
  s.inside = [points](double x, double y) {
    bool in = false;
    // j trails i and starts at the last point, which closes the outline. With no points the loop
    // never runs and nothing is inside.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vec& a = points[i];
      const Vec& b = points[j];
      // Each edge that crosses the point's row to its right flips the answer. Comparing with > at
      // both ends counts a shared corner once, and also rules out a.y == b.y before the division.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  };
  s.light = [=](double, double y) { return 0.8 - 0.3 * (y - minY) / std::max(1.0, maxY - minY); };
  s.box = BoxOf(minX, minY, maxX, maxY);
  return s;
}

// parts must not be empty, since the box starts from the first one. Order matters where parts
// overlap: the earlier one gives the light.
Shape Union(std::vector<Shape> parts) {
  Shape s;
  s.box = parts.front().box;
  for (const Shape& p : parts) s.box = Merge(s.box, p.box);
  s.inside = [parts](double x, double y) {
    for (const Shape& p : parts) {
      if (p.inside(x, y)) return true;
    }
    return false;
  };
  s.light = [parts](double x, double y) {
    for (const Shape& p : parts) {
      if (p.inside(x, y)) return p.light(x, y);
    }
    return 0.5;
  };
  return s;
}

Shape Intersect(Shape shape, Shape clip) {
  Shape s;
  // Boxes that don't overlap give an inverted one, for which Fill either stops early or finds no
  // pixel inside.
  s.box = {std::max(shape.box.x0, clip.box.x0), std::max(shape.box.y0, clip.box.y0),
           std::min(shape.box.x1, clip.box.x1), std::min(shape.box.y1, clip.box.y1)};
  s.inside = [a = shape.inside, b = clip.inside](double x, double y) { return a(x, y) && b(x, y); };
  s.light = shape.light;
  return s;
}

Shape Subtract(Shape shape, Shape cut) {
  Shape s;
  // Cutting can only shrink the region, so the old box still covers it.
  s.box = shape.box;
  s.inside = [a = shape.inside, b = cut.inside](double x, double y) { return a(x, y) && !b(x, y); };
  s.light = shape.light;
  return s;
}

Shape Relight(Shape shape, std::function<double(double, double, double)> f) {
  Shape s = shape;
  // f may return values outside 0 to 1, because Fill clamps the light before using it.
  s.light = [l = shape.light, f](double x, double y) { return f(l(x, y), x, y); };
  return s;
}

uint8_t Canvas::Get(int x, int y) const {
  // Outside the canvas reads as unpainted, so a silhouette line is also drawn where a shape runs
  // off the canvas.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[y * width_ + x];
}

void Canvas::Put(int x, int y, uint8_t v) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[y * width_ + x] = v;
}

// The mask is finished before anything is painted, so the edge test looks at the whole shape
// without calling inside again for neighbours. ramp needs at least one entry.
void Canvas::Fill(const Shape& shape, std::span<const uint8_t> ramp, int outline, bool onlyOver,
                  bool silhouette) {
  const Box b = {std::max(0, shape.box.x0 - 1), std::max(0, shape.box.y0 - 1),
                 std::min(width_, shape.box.x1 + 1), std::min(height_, shape.box.y1 + 1)};
  if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
  const int w = b.x1 - b.x0, h = b.y1 - b.y0;
  std::vector<uint8_t> mask(w * h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int cx = b.x0 + x, cy = b.y0 + y;
      // Unpainted pixels stay out of the mask, so with onlyOver the outline also follows the
      // border of what was painted before.
      if (onlyOver && Get(cx, cy) == 0) continue;
      mask[y * w + x] = shape.inside(cx + 0.5, cy + 0.5) ? 1 : 0;
    }
  }
  auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && mask[y * w + x]; };
  const int steps = static_cast<int>(ramp.size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!in(x, y)) continue;
      const int cx = b.x0 + x, cy = b.y0 + y;
      // An edge pixel has a neighbour outside the shape; for a silhouette, an unpainted one.
      auto out = [&](int nx, int ny) {
        // A neighbour outside the mask is never painted by this call, so Get still shows what lay
        // there beforehand.
        return !in(nx, ny) && (!silhouette || Get(b.x0 + nx, b.y0 + ny) == 0);
      };
      const bool edge = out(x - 1, y) || out(x + 1, y) || out(x, y - 1) || out(x, y + 1);
      if (outline >= 0 && edge && !(onlyOver && Get(cx, cy) == 0)) {
        Put(cx, cy, static_cast<uint8_t>(outline));
        continue;
      }
      const double light = std::clamp(shape.light(cx + 0.5, cy + 0.5), 0.0, 1.0);
      // With 4 steps and light 0.5 the level is 1.5 plus the offset: cells 0 to 7 round to step 1
      // and cells 8 to 15 to step 2, an even mix. Canvas coordinates pick the cell, so the pattern
      // lines up between shapes.
      const double level = light * (steps - 1) + (kBayer[cy & 3][cx & 3] + 0.5) / 16.0 - 0.5;
      const int step = std::clamp(static_cast<int>(std::lround(level)), 0, steps - 1);
      Put(cx, cy, ramp[step]);
    }
  }
}

void Canvas::Stroke(std::span<const Vec> points, double radius, uint8_t index, bool onlyOver) {
  const uint8_t ramp[] = {index};
  // Neighbouring capsules share a point, which rounds the joints. Writing i + 1 < size keeps an
  // empty span from wrapping around.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Fill(Capsule(points[i], points[i + 1], radius, radius), ramp, -1, onlyOver);
  }
  if (points.size() == 1)
    Fill(Ellipse(points[0].x, points[0].y, radius, radius), ramp, -1, onlyOver);
}

void Canvas::Recolour(const Shape& region, uint8_t from, uint8_t to) {
  for (int y = std::max(0, region.box.y0); y < std::min(height_, region.box.y1); ++y) {
    for (int x = std::max(0, region.box.x0); x < std::min(width_, region.box.x1); ++x) {
      if (Get(x, y) == from && region.inside(x + 0.5, y + 0.5)) Put(x, y, to);
    }
  }
}

Box Canvas::Bounds() const {
  // Starting inverted lets the first painted pixel set all four sides: on a 10 by 10 canvas, pixel
  // (3,4) alone gives {3, 4, 4, 5}.
  Box b{width_, height_, 0, 0};
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (pixels_[y * width_ + x] != 0) b = Merge(b, {x, y, x + 1, y + 1});
    }
  }
  if (b.x1 <= b.x0) return {};
  return b;
}

// box may reach past the canvas, where Get supplies transparent pixels, but its sides must not be
// negative and must fit 16 bits.
kisswriter::Cel Canvas::Crop(const Box& box, uint8_t depth) const {
  kisswriter::Cel cel = kisswriter::Cel::Filled(depth, static_cast<uint16_t>(box.x1 - box.x0),
                                                static_cast<uint16_t>(box.y1 - box.y0), 0);
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) cel.At(x - box.x0, y - box.y0) = Get(x, y);
  }
  return cel;
}

}  // namespace demo
