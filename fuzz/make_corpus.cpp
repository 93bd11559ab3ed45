// modavu-fuzz-corpus DIR: writes the seed corpora DIR/<target>/ from the project's set writer, the
// same kinds of files the readers' tests are made of, small enough for the fuzzer to mutate fast.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "fuzz_harness.h"
#include "kisswriter/kiss_writer.h"
#include "kisswriter/lzh_writer.h"

namespace kw = kisswriter;
namespace fs = std::filesystem;

namespace {

std::string Text(const kw::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

kw::Palette Colours(uint8_t bits, int count, int groups) {
  return kw::Palette::Make(bits, count, groups, [](int g, int c) {
    return kw::Rgb{static_cast<uint8_t>(c * 16), static_cast<uint8_t>(g * 25), static_cast<uint8_t>(255 - c)};
  });
}

kw::Cel Stripes(uint8_t depth, uint16_t width, uint16_t height) {
  kw::Cel cel = kw::Cel::Filled(depth, width, height);
  for (size_t i = 0; i < cel.pixels.size(); ++i) cel.pixels[i] = static_cast<uint8_t>(i % (depth == 4 ? 16 : 40));
  return cel;
}

// A set as one fuzz input: the configuration, then its files.
std::string Joined(const kw::KissSet& set) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& [name, bytes] : set.files) files.emplace_back(name, Text(bytes));
  return JoinFiles(set.cnf.Text(), files);
}

kw::KissSet EverythingSet() {
  kw::KissSet set;
  set.cnfName = "FUZZ.CNF";
  set.cnf.Playfield(640, 400).Border(3).Palette("P0.KCF").Palette("P1.KCF", "second");
  set.cnf.Comment(" a comment").Fkiss("EventHandler").Fkiss("initialize() map(\"a.cel\")");
  set.cnf.Cel({.object = 0, .fix = 5, .file = "A.CEL", .setMask = kw::SetMask({0, 1})});
  set.cnf.Cel({.object = 1, .file = "B.CEL", .palette = 1, .comment = "%t a cel"});
  set.cnf.Cel({.object = 1, .file = "A.CEL", .palette = 1, .setMask = 0});
  set.cnf.Cel({.object = 2, .file = "C.CEL"});
  const kw::Position positions[] = {{0, 0}, {100, 50}, {.unset = true}};
  set.cnf.Set(0, positions).Set(1, positions, 1);
  set.AddPalette("P0.KCF", Colours(12, 16, 10)).AddPalette("P1.KCF", Colours(24, 64, 2));
  set.AddCel("A.CEL", Stripes(4, 5, 3)).AddCel("B.CEL", Stripes(8, 4, 4)).AddCel("C.CEL", Stripes(4, 3, 2), kw::CelLayout::kOld);
  return set;
}

void Put(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
}

// A PCM WAV file: RIFF, "fmt " with the format, and the data chunk.
std::string Wav(uint16_t channels, uint32_t rate, uint16_t bits, size_t frames) {
  std::string body = "WAVEfmt ";
  Put(body, 16, 4);
  Put(body, 1, 2);
  Put(body, channels, 2);
  Put(body, rate, 4);
  Put(body, rate * channels * bits / 8, 4);
  Put(body, channels * bits / 8, 2);
  Put(body, bits, 2);
  body += "data";
  const size_t bytes = frames * channels * bits / 8;
  Put(body, static_cast<uint32_t>(bytes), 4);
  for (size_t i = 0; i < bytes; ++i) body += static_cast<char>(i * 37);
  std::string file = "RIFF";
  Put(file, static_cast<uint32_t>(body.size()), 4);
  return file + body;
}

std::string Lzh(const std::string& method, int level) {
  kw::KissSet tiny = kw::MakeTinySet();
  std::vector<kw::LzhMember> members = {{.name = tiny.cnfName,
                                         .data = kw::Bytes(tiny.cnf.Text().begin(), tiny.cnf.Text().end()),
                                         .method = method,
                                         .level = level}};
  for (const auto& [name, bytes] : tiny.files)
    members.push_back({.name = name, .data = bytes, .method = method, .level = level, .directory = "SET"});
  return Text(kw::EncodeLzh(members));
}

struct Seed {
  std::string target, name, content;
};

std::vector<Seed> Seeds() {
  kw::KissSet tiny = kw::MakeTinySet(kw::LineEnd::kLf);
  kw::Cel offset = Stripes(8, 6, 5);
  offset.xOffset = 3;
  offset.yOffset = 700;
  return {
      {"cnf", "tiny", Joined(tiny)},
      {"cnf", "everything", Joined(EverythingSet())},
      {"cnf", "crlf", Joined(kw::MakeTinySet())},
      {"cel", "four-bit", Text(kw::EncodeCel(Stripes(4, 7, 3)))},
      {"cel", "eight-bit-offsets", Text(kw::EncodeCel(offset))},
      {"cel", "old-layout", Text(kw::EncodeCel(Stripes(4, 5, 4), kw::CelLayout::kOld))},
      {"palette", "twelve-bit", Text(kw::EncodePalette(Colours(12, 16, 10)))},
      {"palette", "twenty-four-bit", Text(kw::EncodePalette(Colours(24, 48, 3)))},
      {"palette", "old-layout", Text(kw::EncodePalette(Colours(12, 16, 10), kw::PaletteLayout::kOld))},
      {"script", "steps",
       "wait 250\nwait 1.5s\nwait 20ms\nmove 10 -5\nmoveto 300 200\npress left\nrelease left\n"
       "click right\npress shift # held\nrelease rolldown\nkey esc\nkey ctrl-z\nkey 0x1b\nkey /\n"
       "screenshot shot.png\n"},
      {"fkiss", "handlers",
       "initialize()\n  map(\"a.cel\") timer(1,100) ; comment\nalarm(1)\n unmap(#1) changeset(1) changecol(2)\n"
       "press(\"c.cel\") sound(\"x.wav\") altmap(#0)\ncatch(#0) move(#1,10,-5) notify(\"x\")\n"
       "drop(#1) set(2) col(3) randomtimer(2,10,100) nop()\nbegin() end() fixcatch(#0) unfix(#0)\n"},
      {"lzh", "stored-level-0", Lzh("-lh0-", 0)},
      {"lzh", "lh5-level-1", Lzh("-lh5-", 1)},
      {"lzh", "lh6-level-2", Lzh("-lh6-", 2)},
      {"lzh", "lh7-level-1", Lzh("-lh7-", 1)},
      {"wav", "stereo-16-bit", Wav(2, 44100, 16, 600)},
      {"wav", "mono-8-bit", Wav(1, 11025, 8, 900)},
      {"wav", "mono-16-bit-22k", Wav(1, 22050, 16, 300)},
      {"option_file", "options",
       "/c /l /r2 ; comment\n-m=1f /ml=3 /mm=4 /mh=5 /ms=6\n/a2 /o-mn2 /wC:\\WORK /se /f /x /d /s /t\n"
       "/pcm=PLAY.EXE /wav=0 /board=E /memspeed=1c /editor=VI.EXE /wss=1\n/? stray words\n"},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: modavu-fuzz-corpus DIR\n";
    return 2;
  }
  for (const Seed& seed : Seeds()) {
    const fs::path path = fs::path(argv[1]) / seed.target / seed.name;
    fs::create_directories(path.parent_path());
    if (!kw::WriteText(path, seed.content)) {
      std::cerr << path.string() << ": cannot be written\n";
      return 1;
    }
  }
  return 0;
}
