#include "pc98/video/text_screen.h"

#include <algorithm>
#include <cstring>

#include "pc98/core/sjis.h"

namespace {

constexpr uint8_t kEscape = 0x1B, kBackspace = 0x08, kTab = 0x09;
constexpr int kTabStop = 8;
constexpr uint32_t kRowBytes = TextScreen::kColumns * 2;

// The JIS code of a Shift-JIS pair.
uint16_t SjisToJis(uint8_t lead, uint8_t trail) {
  int row = (lead <= 0x9F ? lead - 0x70 : lead - 0xB0) * 2;
  int cell = trail;
  if (cell < 0x9F) {
    --row;
    cell -= cell >= 0x80 ? 0x20 : 0x1F;
  } else {
    cell -= 0x7E;
  }
  return static_cast<uint16_t>(row << 8 | cell);
}

}  // namespace

TextScreen::TextScreen() { Clear(); }

uint16_t TextScreen::Code(int column, int row) const {
  const uint32_t at = static_cast<uint32_t>(row) * kRowBytes + static_cast<uint32_t>(column) * 2;
  return static_cast<uint16_t>(vram_[at] | vram_[at + 1] << 8);
}

uint8_t TextScreen::Attribute(int column, int row) const {
  return vram_[kAttributeOffset + static_cast<uint32_t>(row) * kRowBytes + static_cast<uint32_t>(column) * 2];
}

void TextScreen::Clear() {
  for (uint32_t i = 0; i < kAttributeOffset; i += 2) {
    vram_[i] = ' ', vram_[i + 1] = 0;
    vram_[kAttributeOffset + i] = kWhite;
  }
  column_ = row_ = 0;
}

void TextScreen::NewLine() {
  column_ = 0;
  if (++row_ < kRows) return;
  row_ = kRows - 1;
  const uint32_t shown = kRows * kRowBytes;
  for (uint32_t base : {0u, kAttributeOffset}) {
    std::memmove(&vram_[base], &vram_[base + kRowBytes], shown - kRowBytes);
  }
  for (uint32_t i = (kRows - 1) * kRowBytes; i < shown; i += 2) {
    vram_[i] = ' ', vram_[i + 1] = 0;
    vram_[kAttributeOffset + i] = kWhite;
  }
}

void TextScreen::PutCell(uint16_t code) {
  if (column_ >= kColumns) NewLine();
  const uint32_t at = static_cast<uint32_t>(row_) * kRowBytes + static_cast<uint32_t>(column_) * 2;
  vram_[at] = static_cast<uint8_t>(code), vram_[at + 1] = static_cast<uint8_t>(code >> 8);
  vram_[kAttributeOffset + at] = kWhite;
  ++column_;
}

void TextScreen::Escape(char final) {
  if (final == 'J' && parameters_[0] == 2) {
    Clear();
  } else if (final == 'H' || final == 'f') {
    // Rows and columns count from 1; a missing one is 1.
    row_ = std::clamp(parameters_[0] - 1, 0, kRows - 1);
    column_ = std::clamp(parameters_[1] - 1, 0, kColumns - 1);
  }
}

void TextScreen::Print(const char* sjis, size_t n) {
  ++changes_;
  for (size_t i = 0; i < n; ++i) {
    const auto b = static_cast<uint8_t>(sjis[i]);
    if (escape_ != EscapeState::kNone) {
      if (escape_ == EscapeState::kStarted) {
        escape_ = b == '[' ? EscapeState::kParameters : EscapeState::kNone;
        parameters_ = {1, 1};
        parameterIndex_ = 0;
        digits_ = false;
      } else if (b >= '0' && b <= '9') {
        int& p = parameters_[parameterIndex_];
        if (!digits_) p = 0;
        digits_ = true;
        p = std::min(p * 10 + (b - '0'), 999);
      } else if (b == ';') {
        parameterIndex_ = 1;
        digits_ = false;
      } else {
        escape_ = EscapeState::kNone;
        if (b >= 0x40 && b <= 0x7E) Escape(static_cast<char>(b));
      }
      continue;
    }
    if (lead_ >= 0) {
      const uint16_t jis = SjisToJis(static_cast<uint8_t>(lead_), b);
      lead_ = -1;
      // A full-width character does not begin in the last column.
      if (column_ == kColumns - 1) NewLine();
      const auto low = static_cast<uint8_t>((jis >> 8) - 0x20), high = static_cast<uint8_t>(jis & 0xFF);
      PutCell(static_cast<uint16_t>(high << 8 | low));
      PutCell(static_cast<uint16_t>(high << 8 | low | kRightHalf));
      continue;
    }
    switch (b) {
      case '\r': column_ = 0; break;
      case '\n': NewLine(); break;
      case kBackspace: column_ = std::max(column_ - 1, 0); break;
      case kTab: column_ = std::min((column_ / kTabStop + 1) * kTabStop, kColumns); break;
      case kEscape: escape_ = EscapeState::kStarted; break;
      default:
        if (IsSjisLead(b)) lead_ = b;
        else if (b >= 0x20) PutCell(b);
        break;
    }
  }
}
