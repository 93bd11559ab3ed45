// The sets the picture benchmarks compose, and loading one of them for a display mode.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "render/compose_fixture.h"

namespace bench_sets {

using namespace compose_fixture;

enum class SetKind { kOverlap, kDoll };

// Two palette files: 15 colours for the 4-bit cels (file 0), 239 for the 8-bit ones (file 1).
inline kisswriter::KissSet EmptySet(int width, int height) {
  kisswriter::KissSet set;
  set.cnfName = "BENCH.CNF";
  set.cnf.Playfield(width, height).Border(1).Palette("P4.KCF").Palette("P8.KCF");
  auto grey = [](int, int c) { return kisswriter::Rgb{static_cast<uint8_t>(c), static_cast<uint8_t>(c), 0}; };
  set.AddPalette("P4.KCF", kisswriter::Palette::Make(24, 16, 10, grey));
  set.AddPalette("P8.KCF", kisswriter::Palette::Make(24, 240, 10, grey));
  return set;
}

// An elliptic cel with transparent corners; value(x, y) gives the pixels inside the ellipse.
template <typename Fn>
kisswriter::Cel EllipseCel(uint8_t depth, uint16_t w, uint16_t h, Fn value) {
  return MakeCel(depth, w, h, [&](int x, int y) {
    const double dx = (2.0 * x - w) / w, dy = (2.0 * y - h) / h;
    return dx * dx + dy * dy > 1.0 ? 0 : value(x, y);
  });
}

// 200 cels a quarter to a half of the playfield wide, 4-bit and 8-bit, elliptic with stripes of
// holes, spread over the whole playfield, so that about twenty lie over every point.
inline kisswriter::KissSet OverlapSet(int width, int height) {
  constexpr int kCels = 200;
  kisswriter::KissSet set = EmptySet(width, height);
  std::mt19937 random(1);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::vector<kisswriter::Position> positions;
  for (int i = 0; i < kCels; ++i) {
    const std::string name = "C" + std::to_string(i) + ".CEL";
    const auto depth = static_cast<uint8_t>(i % 2 ? 4 : 8);
    const auto w = static_cast<uint16_t>(pick(width / 8, width / 2) | 1);
    const auto h = static_cast<uint16_t>(pick(height / 8, height / 2));
    set.AddCel(name, EllipseCel(depth, w, h, [&](int x, int y) {
      if ((y / 6) % 5 == 0) return 0;
      return depth == 4 ? 1 + (x / 4 + i) % 15 : 1 + (x + y + i) % 239;
    }));
    set.cnf.Cel({.object = i, .file = name, .palette = depth == 4 ? 0 : 1});
    positions.push_back({pick(0, width - w), pick(0, height - h)});
  }
  set.cnf.Set(0, positions);
  return set;
}

// What a dressing set looks like: a full-playfield background at the back, a doll in the middle
// and kDollClothes garments in front of it with transparent edges, half of them worn and half
// laid out beside the doll. Object kDollDragged is a 100 x 150 garment on the doll, near the front.
constexpr int kDollClothes = 48;
constexpr int kDollDragged = 6;

inline kisswriter::KissSet DollSet(int width, int height) {
  kisswriter::KissSet set = EmptySet(width, height);
  std::mt19937 random(2);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::vector<kisswriter::Position> positions;
  const int dollW = width * 3 / 10, dollH = height * 9 / 10;
  const int dollX = (width - dollW) / 2, dollY = (height - dollH) / 2;
  for (int i = 0; i < kDollClothes; ++i) {
    const std::string name = "G" + std::to_string(i) + ".CEL";
    const auto depth = static_cast<uint8_t>(i % 3 ? 4 : 8);
    const bool dragged = i == kDollDragged;
    const auto w = static_cast<uint16_t>(dragged ? 100 : pick(dollW / 4, dollW));
    const auto h = static_cast<uint16_t>(dragged ? 150 : pick(dollH / 10, dollH / 2));
    set.AddCel(name, EllipseCel(depth, w, h, [&](int x, int y) {
      return depth == 4 ? 1 + (x / 8 + y / 8 + i) % 15 : 16 + (x + 2 * y + i) % 200;
    }));
    set.cnf.Cel({.object = i, .file = name, .palette = depth == 4 ? 0 : 1});
    const bool worn = dragged || i % 2 == 0;
    const int x = worn ? dollX + pick(-w / 4, dollW - 3 * w / 4)
                       : (i % 4 == 1 ? pick(0, dollX - w / 2) : pick(dollX + dollW - w / 2, width - w));
    const int y = worn ? dollY + pick(0, dollH - h) : pick(0, height - h);
    positions.push_back({std::clamp(x, 0, width - w), y});
  }
  set.AddCel("DOLL.CEL", EllipseCel(8, static_cast<uint16_t>(dollW), static_cast<uint16_t>(dollH),
                                    [](int x, int y) { return 220 + (x / 16 + y / 16) % 10; }));
  set.cnf.Cel({.object = kDollClothes, .file = "DOLL.CEL", .palette = 1});
  positions.push_back({dollX, dollY});
  set.AddCel("BACK.CEL", MakeCel(8, static_cast<uint16_t>(width), static_cast<uint16_t>(height),
                                 [](int x, int y) { return 2 + (x / 32 + y / 24) % 12; }));
  set.cnf.Cel({.object = kDollClothes + 1, .file = "BACK.CEL", .palette = 1});
  positions.push_back({0, 0});
  set.cnf.Set(0, positions);
  return set;
}

// The bytes of stored pixels of every cel of the current set view that meets the canvas rectangle,
// the part inside it: what composing it must read at least once (a 4-bit cel holds two pixels a
// byte).
inline size_t LayerBytes(int x, int y, int w, int h) {
  size_t bytes = 0;
  for (uint16_t i = 0; i < CelCount; ++i) {
    const CelRecord& cel = CelTable[i];
    if (!(cel.setMask >> CurrentSet & 1)) continue;
    const ObjectRecord& object = ObjectTable[cel.objectIndex];
    const int cx = object.x[CurrentSet] + cel.xOffset, cy = object.y[CurrentSet] + cel.yOffset;
    const int left = std::max(x, cx), right = std::min(x + w, cx + cel.width);
    const int top = std::max(y, cy), bottom = std::min(y + h, cy + cel.height);
    if (left >= right || top >= bottom) continue;
    const int rowBytes = cel.depth == 4 ? (right - cx + 1) / 2 - (left - cx) / 2 : right - left;
    bytes += static_cast<size_t>(rowBytes) * (bottom - top);
  }
  return bytes;
}

// The set loaded and laid out for one display mode; loaded again only when the set or the mode
// changes.
inline void EnsureLoaded(SetKind kind, int16_t mode, int width, int height) {
  static SetKind loadedKind{};
  static int16_t loadedMode = -1;
  static std::unique_ptr<TempDir> dir;
  if (loadedMode == mode && loadedKind == kind) return;
  dir = std::make_unique<TempDir>();
  const kisswriter::KissSet set = kind == SetKind::kDoll ? DollSet(width, height) : OverlapSet(width, height);
  if (!LoadSet(set, *dir, {}, mode)) {
    std::fprintf(stderr, "the benchmark set did not load\n");
    std::exit(1);
  }
  LayOut();
  loadedKind = kind;
  loadedMode = mode;
}

}  // namespace bench_sets
