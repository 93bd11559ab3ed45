// Shaded shapes with outlines on a canvas of palette indices, for drawing the demo set's cels.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "kisswriter/kiss_writer.h"

namespace demo {

struct Vec {
  double x = 0;
  double y = 0;
};

// Integer pixel bounds, x0 <= x < x1, y0 <= y < y1.
struct Box {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

// A region of the plane and how brightly each of its points is lit (0 dark to 1 lit), from a
// surface normal under a light from the upper left front.
struct Shape {
  std::function<bool(double, double)> inside;
  std::function<double(double, double)> light;
  Box box;
};

// Primitives; their light follows the surface they stand for.
Shape Ellipse(double cx, double cy, double rx, double ry);               // a dome
Shape Capsule(Vec a, Vec b, double ra, double rb);                       // a tapered limb
Shape Profile(double y0, double y1, std::function<double(double)> left,  // a body of revolution
              std::function<double(double)> right);                      // about a vertical axis
Shape Polygon(std::vector<Vec> points);                                  // flat, lit by height

// Combinations; light comes from the first shape that holds the point.
Shape Union(std::vector<Shape> parts);
Shape Intersect(Shape shape, Shape clip);
Shape Subtract(Shape shape, Shape cut);
// The same region with its light changed by f(light, x, y).
Shape Relight(Shape shape, std::function<double(double, double, double)> f);

// Light as a Lambert term with ambient light, for a unit normal (nx, ny, nz).
double Lambert(double nx, double ny, double nz);

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(width * height, 0) {}

  // Paints the shape with the ramp (dark to light, ordered dithering between steps) and, when
  // outline >= 0, a one-pixel line of that index along its inner edge. With onlyOver set, only
  // pixels that are already painted change (details on a garment). With silhouette set, the line
  // is drawn only where the shape borders unpainted pixels, so a part joins what lies behind it
  // without a seam.
  void Fill(const Shape& shape, std::span<const uint8_t> ramp, int outline = -1,
            bool onlyOver = false, bool silhouette = false);
  // A round-ended line through the points, in one index.
  void Stroke(std::span<const Vec> points, double radius, uint8_t index, bool onlyOver = false);
  // Every painted pixel of the shape's region changes from one index to another.
  void Recolour(const Shape& region, uint8_t from, uint8_t to);

  uint8_t Get(int x, int y) const;
  void Put(int x, int y, uint8_t v);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Bounds of the painted pixels (an empty box when nothing is painted).
  Box Bounds() const;
  // The pixels inside box as a cel of the given depth, with zero offsets.
  kisswriter::Cel Crop(const Box& box, uint8_t depth) const;

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

}  // namespace demo
