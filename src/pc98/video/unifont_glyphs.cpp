#include "pc98/video/unifont_glyphs.h"

#include <iconv.h>

#include <fstream>
#include <string>
#include <unordered_map>

#include "pc98/core/device_log.h"

namespace {

constexpr uint8_t kRomanRow = 0x29, kKatakanaRow = 0x2A;

struct UnifontGlyph {
  bool wide = false;
  GlyphRows rows{};
};

DeviceLog& Log() {
  static DeviceLog log("cg");
  return log;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "code:rows" with 32 hex digits (8 dots a row) or 64 (16 dots a row).
bool ParseLine(const std::string& line, uint32_t& code, UnifontGlyph& glyph) {
  size_t colon = line.find(':');
  if (colon == std::string::npos) return false;
  size_t digits = line.size() - colon - 1;
  if (digits != 32 && digits != 64) return false;
  code = 0;
  for (size_t i = 0; i < colon; ++i) {
    int d = HexDigit(line[i]);
    if (d < 0) return false;
    code = code << 4 | static_cast<uint32_t>(d);
  }
  glyph.wide = digits == 64;
  size_t perRow = digits / 16;
  const char* p = line.data() + colon + 1;
  for (int r = 0; r < 16; ++r) {
    uint32_t row = 0;
    for (size_t i = 0; i < perRow; ++i) {
      int d = HexDigit(*p++);
      if (d < 0) return false;
      row = row << 4 | static_cast<uint32_t>(d);
    }
    glyph.rows[r] = static_cast<uint16_t>(glyph.wide ? row : row << 8);
  }
  return true;
}

using GlyphTable = std::unordered_map<uint32_t, UnifontGlyph>;

GlyphTable LoadUnifont() {
  GlyphTable table;
  std::ifstream in(MODAVU_UNIFONT_DIR "/unifont_jp.hex");
  if (!in) {
    Log().Unexpected("no " MODAVU_UNIFONT_DIR "/unifont_jp.hex: every glyph is blank");
    return table;
  }
  std::string line;
  table.reserve(65536);
  while (std::getline(in, line)) {
    uint32_t code;
    UnifontGlyph glyph;
    if (ParseLine(line, code, glyph)) table[code] = glyph;
  }
  return table;
}

const GlyphTable& Unifont() {
  static const GlyphTable table = LoadUnifont();
  return table;
}

// The C library's converters to UTF-32LE, opened once each and closed at exit.
class Converters {
 public:
  ~Converters() {
    for (auto& [name, cd] : open_)
      if (cd != kFailed) iconv_close(cd);
  }
  // The converter from an encoding, or kFailed.
  iconv_t From(const std::string& encoding) {
    auto found = open_.find(encoding);
    if (found == open_.end()) found = open_.emplace(encoding, iconv_open("UTF-32LE", encoding.c_str())).first;
    return found->second;
  }
  static inline const iconv_t kFailed = reinterpret_cast<iconv_t>(-1);

 private:
  std::unordered_map<std::string, iconv_t> open_;
};

// One JIS X 0208 character, written as EUC-JP. Both encodings used are stateless, so a call
// leaves nothing behind for the next.
uint32_t Convert(const char* encoding, uint16_t jis) {
  static Converters converters;
  iconv_t cd = converters.From(encoding);
  if (cd == Converters::kFailed) return 0;
  char in[2] = {static_cast<char>((jis >> 8) | 0x80), static_cast<char>((jis & 0xFF) | 0x80)};
  unsigned char out[4] = {};
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(out);
  size_t inLeft = sizeof in, outLeft = sizeof out;
  size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  if (done == static_cast<size_t>(-1) || outLeft != 0) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return 0;
  }
  return out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24;
}

}  // namespace

uint32_t JisToUnicode(uint16_t jis) {
  uint8_t row = jis >> 8, cell = jis & 0xFF;
  if (cell < 0x21 || cell > 0x7E) return 0;
  if (row == kRomanRow) {
    // JIS X 0201 roman: the yen sign and the overline where ASCII has backslash and tilde.
    if (cell == 0x5C) return 0x00A5;
    if (cell == 0x7E) return 0x203E;
    return cell;
  }
  if (row == kKatakanaRow) return cell <= 0x5F ? 0xFF61 + (cell - 0x21) : 0;
  if (row < 0x21 || row > 0x7E) return 0;
  // Plain EUC-JP first, for the standard shapes; the EUC-JP-MS table adds the PC-98's row 13.
  if (uint32_t c = Convert("EUC-JP", jis)) return c;
  return Convert("EUC-JP-MS", jis);
}

GlyphRows JisGlyph(uint16_t jis) {
  uint32_t c = JisToUnicode(jis);
  if (c == 0) return {};
  auto it = Unifont().find(c);
  if (it == Unifont().end()) return {};
  const UnifontGlyph& glyph = it->second;
  bool halfWidth = (jis >> 8) == kRomanRow || (jis >> 8) == kKatakanaRow;
  GlyphRows rows = glyph.rows;
  if (halfWidth && glyph.wide) {
    for (uint16_t& r : rows) r &= 0xFF00;
  } else if (!halfWidth && !glyph.wide) {
    for (uint16_t& r : rows) r = static_cast<uint16_t>(r >> 4);
  }
  return rows;
}
