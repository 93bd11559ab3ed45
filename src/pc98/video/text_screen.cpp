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

void TextScreen::Blank(int from, int to) {
  for (auto i = static_cast<uint32_t>(from) * 2; i < static_cast<uint32_t>(to) * 2; i += 2) {
    vram_[i] = ' ', vram_[i + 1] = 0;
    vram_[kAttributeOffset + i] = kWhite;
  }
}

void TextScreen::Clear() {
  Blank(0, kAttributeOffset / 2);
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
  Blank((kRows - 1) * kColumns, kRows * kColumns);
}

void TextScreen::PutCell(uint16_t code) {
  if (column_ >= kColumns) NewLine();
  const uint32_t at = static_cast<uint32_t>(row_) * kRowBytes + static_cast<uint32_t>(column_) * 2;
  vram_[at] = static_cast<uint8_t>(code), vram_[at + 1] = static_cast<uint8_t>(code >> 8);
  vram_[kAttributeOffset + at] = kWhite;
  ++column_;
}

int TextScreen::Parameter(int i, int absent) const {
  return parameters_[i] >= 0 ? parameters_[i] : absent;
}

void TextScreen::PlaceCursor() {
  // Rows and columns count from 1; a missing or 0 one is 1.
  row_ = std::clamp(Count(0) - 1, 0, kRows - 1);
  column_ = std::clamp(Count(1) - 1, 0, kColumns - 1);
}

// 0 (or none): from the cursor to the end, 1: from the start to the cursor, 2: all, the cursor
// going home.
void TextScreen::EraseInScreen() {
  switch (Parameter(0, 0)) {
    case 0: Blank(CursorCell(), kRows * kColumns); break;
    case 1: Blank(0, CursorCell() + 1); break;
    case 2: Clear(); break;
    default: break;
  }
}

// As above within the cursor's row; the cursor stays.
void TextScreen::EraseInLine() {
  const int start = row_ * kColumns, end = start + kColumns;
  switch (Parameter(0, 0)) {
    case 0: Blank(start + column_, end); break;
    case 1: Blank(start, CursorCell() + 1); break;
    case 2: Blank(start, end); break;
    default: break;
  }
}

void TextScreen::Control(char final) {
  struct Action {
    char privateMark, final;
    void (TextScreen::*run)();
  };
  // The console's cursor and erase sequences. The others it knows change what this screen does
  // not show (the cursor's visibility ESC [ > 5 h/l, the function key row ESC [ > 1 h/l, the
  // character attributes ESC [ ... m) and are passed over.
  static constexpr Action kActions[] = {
      {0, 'A', &TextScreen::CursorUp},      {0, 'B', &TextScreen::CursorDown},
      {0, 'C', &TextScreen::CursorRight},   {0, 'D', &TextScreen::CursorLeft},
      {0, 'H', &TextScreen::PlaceCursor},   {0, 'f', &TextScreen::PlaceCursor},
      {0, 'J', &TextScreen::EraseInScreen}, {0, 'K', &TextScreen::EraseInLine},
      {0, 's', &TextScreen::SaveCursor},    {0, 'u', &TextScreen::RestoreCursor},
      {'>', 's', &TextScreen::SaveCursor},  {'>', 'u', &TextScreen::RestoreCursor},
  };
  for (const Action& action : kActions) {
    if (action.privateMark == private_ && action.final == final) (this->*action.run)();
  }
}

bool TextScreen::Escape(uint8_t b) {
  switch (escape_) {
    case EscapeState::kStarted:
      escape_ = EscapeState::kNone;
      if (b == '[') {
        escape_ = EscapeState::kControl;
        parameters_.fill(-1);
        parameterIndex_ = 0;
        private_ = 0;
      } else if (b == '(' || b == ')') {
        // ESC ) 0 kanji, ESC ) 3 graphic characters: one byte more.
        escape_ = EscapeState::kCharacterSet;
      } else if (b == '*') {
        Clear();
      }
      break;
    case EscapeState::kCharacterSet: escape_ = EscapeState::kNone; break;
    case EscapeState::kControl:
      if (b >= '0' && b <= '9') {
        int& p = parameters_[parameterIndex_];
        p = std::min(std::max(p, 0) * 10 + (b - '0'), 999);
      } else if (b == ';') {
        parameterIndex_ = std::min(parameterIndex_ + 1, kParameters - 1);
      } else if (b >= '<' && b <= '?') {
        private_ = static_cast<char>(b);
      } else if (b < 0x20) {
        // A control character breaks the sequence off and acts as ever.
        escape_ = EscapeState::kNone;
        return false;
      } else if (b >= 0x40) {
        // The final byte (40-7E) carries the sequence out; bytes 20-3F before it that mean
        // nothing here are passed over.
        escape_ = EscapeState::kNone;
        if (b <= 0x7E) Control(static_cast<char>(b));
      }
      break;
    case EscapeState::kNone: return false;
  }
  return true;
}

void TextScreen::Print(const char* sjis, size_t n) {
  ++changes_;
  for (size_t i = 0; i < n; ++i) {
    const auto b = static_cast<uint8_t>(sjis[i]);
    if (Escape(b)) continue;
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
