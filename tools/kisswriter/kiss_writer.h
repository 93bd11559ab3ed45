// The project's KiSS set writer: cel, palette and configuration files for the demo set, fixtures
// and benchmarks.
//
// Byte layouts are those the viewer reads. The writer never checks what it is given against the
// viewer's limits, so tests can also make files that the viewer must reject.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kisswriter {

using Bytes = std::vector<uint8_t>;

// ---------------------------------------------------------------------------------------------
// Cel files

enum class CelLayout {
  kCurrent,  // "KiSS", kind 0x20, 32-byte header, depth 4 or 8, offsets
  kOld,      // width, height, then 4-bit pixels; no depth, no offsets
};

// One cel image with one byte per pixel value (0 = transparent); rows top to bottom.
struct Cel {
  uint8_t depth = 4;
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t xOffset = 0;
  uint16_t yOffset = 0;
  std::vector<uint8_t> pixels{};  // width * height values

  // A cel of the given size whose pixels all hold value.
  static Cel Filled(uint8_t depth, uint16_t width, uint16_t height, uint8_t value = 0);

  uint8_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Bytes of the pixel part: depth 4 gives (width + 1) / 2 bytes per row with the left pixel in the
// high nibble (an odd width leaves the last low nibble 0); any other depth gives one byte per
// pixel.
Bytes PackPixels(const Cel& cel);

// Size in bytes of the pixel part for a cel of this geometry, as the reader computes it.
uint32_t CelPixelBytes(uint8_t depth, uint16_t width, uint16_t height);

// A whole cel file. The old layout always packs 4 bits per pixel and drops the offsets.
Bytes EncodeCel(const Cel& cel, CelLayout layout = CelLayout::kCurrent);

// A header alone, with any field values (a wrong kind, an unknown depth, 65535 × 65535), for
// malformed fixtures: append as many pixel bytes as the test wants, or none.
struct CelHeader {
  uint8_t kind = 0x20;
  uint8_t depth = 4;
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t xOffset = 0;
  uint16_t yOffset = 0;
};
Bytes EncodeCelHeader(const CelHeader& header);             // 32 bytes
Bytes EncodeOldCelHeader(uint16_t width, uint16_t height);  // 4 bytes

// ---------------------------------------------------------------------------------------------
// Palette files

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
};

enum class PaletteLayout {
  kCurrent,  // "KiSS", kind 0x10, 32-byte header, 12 or 24 bits per colour
  kOld,      // 10 groups × 16 colours × 12 bits, 320 bytes, no header
};

// groups[g][c] is colour c of palette group g; every group should have the same number of colours.
struct Palette {
  uint8_t bitsPerColor = 24;  // 12 or 24; the old layout is always 12
  std::vector<std::vector<Rgb>> groups{};

  // groupCount groups of colorsPerGroup colours, colour (g, c) = colour(g, c).
  static Palette Make(uint8_t bitsPerColor, int colorsPerGroup, int groupCount,
                      const std::function<Rgb(int group, int color)>& colour);
};

// 12-bit colour: first byte = red's high nibble | blue's high nibble shifted down; second byte =
// green's high nibble shifted down. The low nibbles of the components are lost.
std::array<uint8_t, 2> EncodeColor12(Rgb colour);

// A whole palette file. The current layout writes colours per group from groups[0].size() and the
// number of groups from groups.size(). The old layout writes exactly 10 × 16 colours: missing ones
// are black, extra ones are dropped.
Bytes EncodePalette(const Palette& palette, PaletteLayout layout = PaletteLayout::kCurrent);

// A current-layout header alone, with any field values.
struct PaletteHeader {
  uint8_t kind = 0x10;
  uint8_t bitsPerColor = 24;
  uint16_t colorsPerGroup = 16;
  uint16_t groupCount = 10;
};
Bytes EncodePaletteHeader(const PaletteHeader& header);  // 32 bytes

// ---------------------------------------------------------------------------------------------
// Configuration text, with FKiSS lines and cel comments

enum class LineEnd { kCrLf, kLf };

// Bit s set = set view s. SetMask({0, 2}) == 0b101.
uint16_t SetMask(std::initializer_list<int> views);

// "#object[.fix] file[ *palette][ :d d d][ ;comment]". fix 0 and palette 0 are not written; without
// setMask there is no ":" (all views); setMask 0 writes a bare ":" (no view).
struct CelLine {
  int object = 0;
  int fix = 0;
  std::string file{};
  int palette = 0;
  std::optional<uint16_t> setMask{};
  std::string comment{};  // written after " ;" when not empty
};

// One entry of a set line: "x,y", or "*" when unset.
struct Position {
  int x = 0;
  int y = 0;
  bool unset = false;
};

class CnfBuilder {
 public:
  explicit CnfBuilder(LineEnd lineEnd = LineEnd::kCrLf) : lineEnd_(lineEnd) {}

  CnfBuilder& Line(std::string_view text);                                    // the text as it is
  CnfBuilder& Blank();                                                        // an empty line
  CnfBuilder& Comment(std::string_view text);                                 // ";text"
  CnfBuilder& Palette(std::string_view file, std::string_view comment = {});  // "%file[ ;comment]"
  CnfBuilder& Playfield(int width, int height);                               // "(width,height)"
  CnfBuilder& Border(int colorIndex);                                         // "[index"
  CnfBuilder& Cel(const CelLine& cel);
  // "$group x,y x,y * ...": perLine entries on the first line, the rest on continuation lines that
  // begin with two blanks; perLine 0 puts every entry on the first line.
  CnfBuilder& Set(int group, std::span<const Position> positions, int perLine = 16);
  CnfBuilder& Fkiss(std::string_view text);  // ";@text", e.g. Fkiss("EventHandler")

  // The text so far; Text() ends every line with the chosen line end.
  const std::string& Text() const { return text_; }
  LineEnd GetLineEnd() const { return lineEnd_; }
  int LineCount() const { return lineCount_; }

 private:
  LineEnd lineEnd_;
  std::string text_;
  int lineCount_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Files and whole sets

// Each returns true when the file was written completely; missing parent directories are created.
bool WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes);
bool WriteText(const std::filesystem::path& path, std::string_view text);

// The first n bytes (all of them when there are fewer): for files that end early.
Bytes Truncated(Bytes bytes, size_t n);

// A set held in memory: a configuration and the files beside it, written by WriteSet.
struct KissSet {
  std::string cnfName = "TEST.CNF";
  CnfBuilder cnf;
  std::vector<std::pair<std::string, Bytes>> files;  // name in the set directory, contents

  KissSet& AddCel(std::string name, const Cel& cel, CelLayout layout = CelLayout::kCurrent);
  KissSet& AddPalette(std::string name, const Palette& palette,
                      PaletteLayout layout = PaletteLayout::kCurrent);
  KissSet& AddFile(std::string name, Bytes bytes);
  KissSet& AddText(std::string name, std::string_view text);
};

// Writes the configuration and every file into dir (created if needed). True on success.
bool WriteSet(const std::filesystem::path& dir, const KissSet& set);

// A small valid set for tests that need "some set": TINY.CNF, playfield 448 × 320, border 5; one
// current-layout 12-bit palette TINY.KCF (16 colours, 10 groups); object 0 (fix 10) with a 4-bit
// current-layout cel A.CEL (20 × 10 at offset 2,3, colour 1) and a 4-bit old-layout cel B.CEL
// (7 × 5, colour 2); object 1 with an 8-bit cel C.CEL (9 × 9, colour 3) shown in set views 0 and 1
// with the comment "tiny"; set lines "$0 10,20 100,50" and "$1 30,40 200,60".
KissSet MakeTinySet(LineEnd lineEnd = LineEnd::kCrLf);

// ---------------------------------------------------------------------------------------------
// The large set of the load benchmark

struct LargeSetParams {
  std::string cnfName = "LARGE.CNF";
  int celLines = 2400;  // at most 2952 for the viewer
  int celFiles = 320;   // distinct .CEL files, C0000.CEL ...; cel line i uses file i % celFiles
  int objects = 1000;   // object numbers 0 .. objects - 1; cel line i belongs to i % objects
  int setViews = 10;    // set lines $0 ... and the views that cel lines name
  int minSide = 160;    // cel widths and heights vary between these (pseudo-random, seeded)
  int maxSide = 448;
  int eightBitEvery = 2;   // every n-th file is 8-bit (palette 1), the others 4-bit (palette 0)
  int oldLayoutEvery = 5;  // every n-th 4-bit file uses the old layout
  int fkissHandlers = 0;   // > 0: an ";@EventHandler" block with that many press/map/unmap lines
  uint32_t seed = 1;
  LineEnd lineEnd = LineEnd::kCrLf;
};

struct LargeSetSummary {
  std::filesystem::path cnfPath;
  int celLines = 0;
  int celFiles = 0;
  int objects = 0;
  uint64_t pixelBytes = 0;  // sum of the pixel parts of all distinct cel files
  uint64_t fileBytes = 0;   // sum of the sizes of all files written
};

// Writes the large set into dir (created if needed): playfield 640 × 480, palettes LARGE0.KCF
// (16 colours, 12-bit) and LARGE1.KCF (240 colours, 24-bit). With the defaults the cel files hold
// about 22 MB of pixels, under the 32 MB that LIM EMS can give. Returns nothing when a file could
// not be written.
std::optional<LargeSetSummary> WriteLargeSet(const std::filesystem::path& dir,
                                             const LargeSetParams& params = {});

}  // namespace kisswriter
