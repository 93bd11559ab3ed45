// The large set of the load benchmark: thousands of cel lines over a few hundred big cel files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "kisswriter/kiss_writer.h"

namespace kisswriter {
namespace {

// Writes a repeatable benchmark set: palettes first, then the cel files, and last the
// configuration that names them. The cel loop records which files are 8-bit, and the configuration
// loop needs that to choose each line's palette. Random numbers decide only the cel sizes. A
// failed write ends the work with no summary, and files already written stay in the directory.
constexpr int kPlayfieldWidth = 640;
constexpr int kPlayfieldHeight = 480;
constexpr int kColours8 = 240;  // LARGE1.KCF; with LARGE0.KCF's 16 the set uses 255 of 256 entries

// A small fixed generator, so that a given seed always makes the same set on every host.
class Random {
 public:
  // A state of 0 would stay 0 through all the shifts, so seed 0 is replaced by 1.
  explicit Random(uint32_t seed) : state_(seed ? seed : 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  int Between(int low, int high) {
    // Both ends are included: 160 to 448 takes the remainder by 289. An empty or single-value
    // range returns low without advancing the generator.
    return high <= low ? low
                       : low + static_cast<int>(Next() % static_cast<uint32_t>(high - low + 1));
  }

 private:
  uint32_t state_;
};

std::string CelFileName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "C%04d.CEL", i);
  return name;
}

// An opaque ellipse of diagonal colour bands on a transparent ground, so that hit tests and the
// compositor see both kinds of pixel.
Cel MakeBlob(uint8_t depth, int width, int height, int colours, int phase) {
  Cel cel = Cel::Filled(depth, static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0);
  const double rx = width / 2.0;
  const double ry = height / 2.0;
  for (int y = 0; y < height; ++y) {
    const double v = (y + 0.5 - ry) / ry;
    // v is the row centre's height on the ellipse, from -1 to 1, and half is half the width of the
    // ellipse there.
    const double half = rx * std::sqrt(std::max(0.0, 1.0 - v * v));
    const int x0 = static_cast<int>(std::floor(rx - half));
    const int x1 = static_cast<int>(std::ceil(rx + half));
    for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
      // Adding 1 after the remainder keeps the ellipse off the transparent index 0. Bands are six
      // pixels wide along a row: x + y = 13 with phase 0 gives colour 3.
      cel.At(x, y) = static_cast<uint8_t>(1 + ((x + y) / 6 + phase) % colours);
    }
  }
  return cel;
}

}  // namespace

std::optional<LargeSetSummary> WriteLargeSet(const std::filesystem::path& dir,
                                             const LargeSetParams& params) {
  LargeSetSummary summary;
  std::error_code ec;
  // With an error code this call reports failure without throwing; the result of the writes below
  // decides whether to go on.
  std::filesystem::create_directories(dir, ec);
  Random random(params.seed);

  const Palette small = Palette::Make(12, 16, 10, [](int g, int c) {
    return Rgb{static_cast<uint8_t>(c * 17), static_cast<uint8_t>(255 - c * 17),
               static_cast<uint8_t>(g * 25)};
  });
  const Palette big = Palette::Make(24, kColours8, 10, [](int g, int c) {
    return Rgb{static_cast<uint8_t>(c), static_cast<uint8_t>((c * 3 + g * 20) & 0xFF),
               static_cast<uint8_t>(255 - c)};
  });
  const Bytes smallBytes = EncodePalette(small);
  const Bytes bigBytes = EncodePalette(big);
  if (!WriteBytes(dir / "LARGE0.KCF", smallBytes) || !WriteBytes(dir / "LARGE1.KCF", bigBytes)) {
    return std::nullopt;
  }
  summary.fileBytes += smallBytes.size() + bigBytes.size();

  // The lower limit of 1 here and for the other counts keeps the remainders below from dividing by
  // zero.
  const int files = std::max(1, params.celFiles);
  const int eightEvery = std::max(1, params.eightBitEvery);
  const int oldEvery = std::max(1, params.oldLayoutEvery);
  std::vector<bool> eightBit(files);
  for (int f = 0; f < files; ++f) {
    // Width is drawn before height, and swapping the two would change the set that a seed
    // produces.
    const int width = random.Between(params.minSide, params.maxSide);
    const int height = random.Between(params.minSide, params.maxSide);
    eightBit[f] = f % eightEvery == eightEvery - 1;
    // One colour fewer than the palette holds, because MakeBlob counts from 1: indices stay within
    // 1 to 239, or 1 to 15 for 4-bit cels.
    Cel cel = eightBit[f] ? MakeBlob(8, width, height, kColours8 - 1, f)
                          : MakeBlob(4, width, height, 15, f);
    // With the defaults, files 1, 3, 5 and so on are 8-bit, and files 4, 14, 24 use the old
    // layout.
    const bool old = !eightBit[f] && f % oldEvery == oldEvery - 1;
    if (!old) {
      cel.xOffset = static_cast<uint16_t>(f * 7 % 40);
      cel.yOffset = static_cast<uint16_t>(f * 13 % 40);
    }
    const Bytes bytes = EncodeCel(cel, old ? CelLayout::kOld : CelLayout::kCurrent);
    if (!WriteBytes(dir / CelFileName(f), bytes)) return std::nullopt;
    summary.pixelBytes += CelPixelBytes(cel.depth, cel.width, cel.height);
    summary.fileBytes += bytes.size();
  }

  CnfBuilder cnf(params.lineEnd);
  cnf.Comment("Large set for the load benchmark, made by kisswriter")
      .Playfield(kPlayfieldWidth, kPlayfieldHeight)
      .Border(5)
      .Palette("LARGE0.KCF", "4-bit cels")
      .Palette("LARGE1.KCF", "8-bit cels")
      .Blank();
  const int objects = std::max(1, params.objects);
  // Cel can name only views 0 to 9, hence the upper limit.
  const int views = std::clamp(params.setViews, 1, 10);
  for (int i = 0; i < params.celLines; ++i) {
    const int f = i % files;
    const int object = i % objects;
    CelLine line{.object = object, .file = CelFileName(f), .palette = eightBit[f] ? 1 : 0};
    // Lines i and i + objects belong to the same object, so only its first line gets the fix
    // value.
    if (i < objects && object % 50 == 0) line.fix = 5;
    if (i % 3 != 0) {
      line.setMask = static_cast<uint16_t>((1u << (i % views)) | (1u << ((i + 3) % views)));
    }
    if (i % 10 == 0) line.comment = "cel " + std::to_string(i);
    cnf.Cel(line);
  }
  cnf.Blank();
  std::vector<Position> positions(objects);
  for (int v = 0; v < views; ++v) {
    for (int o = 0; o < objects; ++o) {
      // The remainders keep x within 0 to 539 and y within 0 to 379. Every entry is overwritten
      // for each view, so the vector can be reused.
      positions[o] = {(o * 37 + v * 53) % (kPlayfieldWidth - 100),
                      (o * 29 + v * 31) % (kPlayfieldHeight - 100)};
    }
    cnf.Set(v, positions, 16);
  }
  if (params.fkissHandlers > 0) {
    cnf.Blank().Fkiss("EventHandler").Fkiss("initialize() unmap(#1)");
    for (int k = 0; k < params.fkissHandlers; ++k) {
      const int a = k % objects;
      const int b = (k * 7 + 1) % objects;
      const int c = (k * 13 + 2) % objects;
      cnf.Fkiss("press(#" + std::to_string(a) + ") map(#" + std::to_string(b) + ") unmap(#" +
                std::to_string(c) + ") timer(" + std::to_string(k % 200) + ",100)");
    }
  }
  summary.cnfPath = dir / params.cnfName;
  if (!WriteText(summary.cnfPath, cnf.Text())) return std::nullopt;
  summary.fileBytes += cnf.Text().size();
  summary.celLines = params.celLines;
  summary.celFiles = files;
  // With fewer cel lines than objects, only the first celLines object numbers are ever named by a
  // cel.
  summary.objects = std::min(objects, params.celLines);
  return summary;
}

}  // namespace kisswriter
