// Writes the program's table from Unicode to Shift-JIS (src/popup/unicode_sjis_table.h) as a C++
// source file: every full-width code the stand-in's character generator holds, under the Unicode
// character it draws for it, and, for Unicode characters that mapping does not reach, the code
// that the Windows code page 932 gives them where the generator holds that code (text converted
// from that code page writes U+FF5E for the wave dash, U+2225 for the parallel sign, and so on).
//
//   modavu-make-sjis-table OUTPUT.cpp
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <map>

#include "pc98/video/unifont_glyphs.h"

namespace {

// The PC-98's half-width rows, which the program converts without the table.
constexpr uint8_t kRomanRow = 0x29, kKatakanaRow = 0x2A;

uint16_t JisToShiftJis(uint8_t row, uint8_t cell) {
  unsigned lead = ((row - 0x21u) >> 1) + 0x81u;
  if (lead > 0x9F) lead += 0x40;
  unsigned trail = (row & 1) ? cell + 0x1Fu + (cell >= 0x60 ? 1 : 0) : cell + 0x7Eu;
  return static_cast<uint16_t>(lead << 8 | trail);
}

// The JIS code of a Shift-JIS pair, 0 when it is none.
uint16_t ShiftJisToJis(uint16_t sjis) {
  unsigned lead = sjis >> 8, trail = sjis & 0xFF;
  if (lead >= 0xE0) lead -= 0x40;
  unsigned row = (lead - 0x81) * 2 + 0x21, cell;
  if (trail >= 0x9F) {
    ++row;
    cell = trail - 0x7E;
  } else {
    cell = trail - 0x1F - (trail >= 0x80 ? 1 : 0);
  }
  if (row > 0x7E || cell < 0x21 || cell > 0x7E) return 0;
  return static_cast<uint16_t>(row << 8 | cell);
}

bool Drawable(uint16_t jis) {
  const uint8_t row = jis >> 8;
  return jis != 0 && row != kRomanRow && row != kKatakanaRow && JisToUnicode(jis) != 0;
}

// What code page 932 reads a pair as; 0 when it reads none.
uint32_t Cp932ToUnicode(iconv_t cd, uint16_t sjis) {
  char in[2] = {static_cast<char>(sjis >> 8), static_cast<char>(sjis & 0xFF)};
  unsigned char out[4] = {};
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(out);
  size_t inLeft = sizeof in, outLeft = sizeof out;
  const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (done == static_cast<size_t>(-1) || outLeft != 0) return 0;
  return out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: modavu-make-sjis-table OUTPUT.cpp\n");
    return 2;
  }
  std::map<uint32_t, uint16_t> table;
  for (unsigned row = 0x21; row <= 0x7E; ++row) {
    for (unsigned cell = 0x21; cell <= 0x7E; ++cell) {
      const auto jis = static_cast<uint16_t>(row << 8 | cell);
      if (!Drawable(jis)) continue;
      // The first code of a character wins: JIS X 0208 before the NEC rows after it.
      table.emplace(JisToUnicode(jis), JisToShiftJis(static_cast<uint8_t>(row), static_cast<uint8_t>(cell)));
    }
  }
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::perror("iconv_open CP932");
    return 1;
  }
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const auto sjis = static_cast<uint16_t>(lead << 8 | trail);
      if (!Drawable(ShiftJisToJis(sjis))) continue;
      if (const uint32_t u = Cp932ToUnicode(cd, sjis)) table.emplace(u, sjis);
    }
  }
  iconv_close(cd);

  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(out, "// Made by modavu-make-sjis-table when the program is built.\n");
  std::fprintf(out, "#include \"popup/unicode_sjis_table.h\"\n\nconst UnicodeSjisPair kUnicodeSjisTable[] = {\n");
  uint16_t n = 0;
  for (const auto& [unicode, sjis] : table) {
    if (unicode > 0xFFFF || unicode < 0x80) continue;
    std::fprintf(out, "    {0x%04X, 0x%04X},\n", static_cast<unsigned>(unicode), static_cast<unsigned>(sjis));
    ++n;
  }
  std::fprintf(out, "};\nconst uint16_t kUnicodeSjisTableSize = %u;\n", static_cast<unsigned>(n));
  return std::fclose(out) == 0 && n > 0 ? 0 : 1;
}
