// Writing files and whole sets into a directory, and the tiny set that tests use as "some set".
#include <fstream>
#include <system_error>

#include "kisswriter/kiss_writer.h"

namespace kisswriter {

// Builds sets in memory and writes them to disk. The Add methods of KissSet encode their input and
// end in AddFile, while WriteSet sends the configuration and then each file through WriteBytes.
// WriteBytes creates missing parent directories and replaces an existing file; an error in
// creating them shows up as a failed open. It closes the stream before testing it, so that a
// failed flush also returns false.
bool WriteBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

bool WriteText(const std::filesystem::path& path, std::string_view text) {
  return WriteBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Works on its own copy and never lengthens it.
Bytes Truncated(Bytes bytes, size_t n) {
  if (bytes.size() > n) bytes.resize(n);
  return bytes;
}

KissSet& KissSet::AddCel(std::string name, const Cel& cel, CelLayout layout) {
  return AddFile(std::move(name), EncodeCel(cel, layout));
}

KissSet& KissSet::AddPalette(std::string name, const Palette& palette, PaletteLayout layout) {
  return AddFile(std::move(name), EncodePalette(palette, layout));
}

KissSet& KissSet::AddFile(std::string name, Bytes bytes) {
  // Names are not compared: with two equal ones, WriteSet writes both and the later content
  // remains.
  files.emplace_back(std::move(name), std::move(bytes));
  return *this;
}

KissSet& KissSet::AddText(std::string name, std::string_view text) {
  return AddFile(std::move(name), Bytes(text.begin(), text.end()));
}

// Stops at the first failure and leaves what was already written in place.
bool WriteSet(const std::filesystem::path& dir, const KissSet& set) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!WriteText(dir / set.cnfName, set.cnf.Text())) return false;
  for (const auto& [name, bytes] : set.files) {
    if (!WriteBytes(dir / name, bytes)) return false;
  }
  return true;
}

KissSet MakeTinySet(LineEnd lineEnd) {
  KissSet set;
  set.cnfName = "TINY.CNF";
  set.cnf = CnfBuilder(lineEnd);
  set.cnf.Comment("tiny set made by kisswriter")
      .Playfield(448, 320)
      .Border(5)
      .Palette("TINY.KCF")
      .Cel({.object = 0, .fix = 10, .file = "A.CEL"})
      .Cel({.object = 0, .file = "B.CEL"})
      .Cel({.object = 1, .file = "C.CEL", .setMask = SetMask({0, 1}), .comment = "tiny"});
  // One position per object, in object order.
  const Position set0[] = {{10, 20}, {100, 50}};
  const Position set1[] = {{30, 40}, {200, 60}};
  set.cnf.Set(0, set0).Set(1, set1);

  set.AddPalette("TINY.KCF", Palette::Make(12, 16, 10, [](int g, int c) {
                   // With 16 colours and 10 groups the products reach 240 and 144, so they fit a
                   // byte.
                   return Rgb{static_cast<uint8_t>(c * 16), static_cast<uint8_t>(g * 16),
                              static_cast<uint8_t>(255 - c * 16)};
                 }));
  Cel a = Cel::Filled(4, 20, 10, 1);
  a.xOffset = 2;
  a.yOffset = 3;
  set.AddCel("A.CEL", a);
  // Left without offsets, unlike A.CEL, because it is written in the old layout.
  set.AddCel("B.CEL", Cel::Filled(4, 7, 5, 2), CelLayout::kOld);
  set.AddCel("C.CEL", Cel::Filled(8, 9, 9, 3));
  return set;
}

}  // namespace kisswriter
