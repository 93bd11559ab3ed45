#include "popup/document_encoding.h"

#include <algorithm>

#include "base/shift_jis.h"
#include "popup/unicode_sjis_table.h"

namespace {

struct Utf8Lead {
  uint8_t due;        // continuation bytes after the lead
  uint8_t low, high;  // the range of the first of them; the others take 0x80-0xBF
};

// Leads that begin a well-formed character: no overlong forms, no surrogates, nothing above
// U+10FFFF. due 0 for a byte that cannot begin one.
Utf8Lead LeadOf(uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF};
  if (b == 0xE0) return {2, 0xA0, 0xBF};
  if (b == 0xED) return {2, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF};
  if (b == 0xF0) return {3, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF};
  if (b == 0xF4) return {3, 0x80, 0x8F};
  return {0, 0, 0};
}

bool IsShiftJisSingle(uint8_t b) { return b < 0x80 || (b >= 0xA1 && b <= 0xDF); }

constexpr uint32_t kByteOrderMark = 0xFEFF;
constexpr char kNoCode = '?';

// The Shift-JIS of one character into out; the number of bytes written (0 for the byte-order
// mark).
size_t PutShiftJis(uint32_t c, char* out) {
  // The half-width forms of the generator's roman and katakana rows.
  if (c == 0x00A5) return out[0] = 0x5C, 1;
  if (c == 0x203E) return out[0] = 0x7E, 1;
  if (c >= 0xFF61 && c <= 0xFF9F) return out[0] = static_cast<char>(0xA1 + (c - 0xFF61)), 1;
  if (c == kByteOrderMark) return 0;
  const UnicodeSjisPair* end = kUnicodeSjisTable + kUnicodeSjisTableSize;
  const UnicodeSjisPair* found = std::lower_bound(
      kUnicodeSjisTable, end, c, [](const UnicodeSjisPair& p, uint32_t u) { return p.unicode < u; });
  if (c > 0xFFFF || found == end || found->unicode != c) return out[0] = kNoCode, 1;
  out[0] = static_cast<char>(found->sjis >> 8);
  out[1] = static_cast<char>(found->sjis & 0xFF);
  return 2;
}

}  // namespace

void DocumentEncodingCheck::Feed(const uint8_t* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const uint8_t b = bytes[i];
    if (b >= 0x80) nonAscii_ = true;
    if (seen_ < sizeof start_) start_[seen_] = b;
    ++seen_;

    if (utf8Due_ > 0) {
      if (b < utf8Low_ || b > utf8High_) utf8Valid_ = false;
      --utf8Due_;
      utf8Low_ = 0x80;
      utf8High_ = 0xBF;
    } else if (b >= 0x80) {
      const Utf8Lead lead = LeadOf(b);
      if (lead.due == 0) utf8Valid_ = false;
      utf8Due_ = lead.due;
      utf8Low_ = lead.low;
      utf8High_ = lead.high;
    }

    if (sjisLead_) {
      if (!IsShiftJisTrail(b)) sjisValid_ = false;
      sjisLead_ = false;
    } else if (IsShiftJisLead(b)) {
      sjisLead_ = true;
    } else if (!IsShiftJisSingle(b)) {
      sjisValid_ = false;
    }
  }
}

bool DocumentEncodingCheck::IsUtf8(bool wholeDocument) const {
  if (!utf8Valid_ || (wholeDocument && utf8Due_ != 0)) return false;
  const bool marked = seen_ >= sizeof start_ && start_[0] == 0xEF && start_[1] == 0xBB && start_[2] == 0xBF;
  const bool sjisValid = sjisValid_ && !(wholeDocument && sjisLead_);
  return marked || (nonAscii_ && !sjisValid);
}

size_t Utf8ToShiftJis(const char* in, size_t n, char* out, size_t* used) {
  const auto* s = reinterpret_cast<const uint8_t*>(in);
  size_t i = 0, o = 0;
  while (i < n) {
    const uint8_t b = s[i];
    if (b < 0x80) {
      out[o++] = static_cast<char>(b);
      ++i;
      continue;
    }
    const Utf8Lead lead = LeadOf(b);
    if (lead.due == 0) {
      out[o++] = kNoCode;
      ++i;
      continue;
    }
    uint32_t c = b & (0x3F >> lead.due);
    size_t k = 1;
    bool formed = true;
    for (; k <= lead.due && i + k < n; ++k) {
      const uint8_t next = s[i + k];
      const bool inRange = k == 1 ? next >= lead.low && next <= lead.high : next >= 0x80 && next <= 0xBF;
      if (!inRange) {
        formed = false;
        break;
      }
      c = c << 6 | (next & 0x3F);
    }
    if (!formed) {
      out[o++] = kNoCode;
      ++i;
      continue;
    }
    // The character goes on in the next piece of the line.
    if (k <= lead.due) break;
    o += PutShiftJis(c, out + o);
    i += k;
  }
  out[o] = '\0';
  if (used) *used = i;
  return o;
}
