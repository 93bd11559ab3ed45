// Text that wraps inside a window, and the measure of one row that the popup menu shares.
#include <cstring>

#include "display/screen.h"
#include "base/shift_jis.h"
#include "popup/text_row.h"
#include "render/ui_colours.h"
#include "popup/window.h"

namespace {

constexpr int16_t kColumnPixels = 8, kRowPixels = 16;
// Wrapped rows start this far inside the window's left edge, clear of its frame.
constexpr int16_t kLeftMargin = 2;

}  // namespace

uint16_t TakeTextRow(char* s, int32_t room) {
  if (room > kMaxTextColumns) room = kMaxTextColumns;
  int32_t taken = 0;
  while (taken < room && s[taken]) {
    const auto b = static_cast<unsigned char>(s[taken]);
    // A lead byte at the string's very end has no second byte to draw with; it is taken alone.
    if (IsShiftJisLead(b) && s[taken + 1]) {
      if (taken + 1 == room) break;
      taken += 2;
      continue;
    }
    if (b < 0x20) s[taken] = ' ';
    ++taken;
  }
  return static_cast<uint16_t>(taken);
}

int DrawWrappedText(char* s, int16_t& x, int16_t& y, int16_t left, int16_t, int16_t right, int16_t bottom) {
  while (*s && y + kRowPixels < bottom) {
    const uint16_t n = TakeTextRow(s, (right - x) / kColumnPixels);
    if (n > 0) {
      char row[kMaxTextColumns + 1];
      std::memcpy(row, s, n);
      row[n] = '\0';
      DrawText(x, y, row, static_cast<uint8_t>(TextColour), static_cast<uint8_t>(BackColour));
      x = static_cast<int16_t>(x + kColumnPixels * n);
      s += n;
    }
    if (x > right - kRowPixels) {
      x = static_cast<int16_t>(left + kLeftMargin);
      y = static_cast<int16_t>(y + kRowPixels);
    }
  }
  return *s ? 1 : 0;
}
