#include "popup/display_lines.h"

#include <cstring>

#include "base/shift_jis.h"
#include "pc98/dos/machine_calls.h"
#include "popup/text_row.h"

namespace {

constexpr int16_t kTabStop = 8;

// One display line from s onwards into line (columns + 1 bytes); s moves past what it took.
void TakeDisplayLine(const char*& s, int16_t columns, char* line) {
  int16_t n = 0;
  while (*s && n < columns) {
    const auto b = static_cast<uint8_t>(*s);
    if (IsShiftJisLead(b) && s[1]) {
      if (n == columns - 1 && n > 0) break;
      line[n++] = *s++;
      line[n++] = *s++;
    } else if (b == '\t') {
      ++s;
      const auto spaces = static_cast<int16_t>(kTabStop - n % kTabStop);
      if (n + spaces >= columns) break;
      std::memset(line + n, ' ', static_cast<size_t>(spaces));
      n = static_cast<int16_t>(n + spaces);
    } else {
      line[n++] = b < 0x20 ? ' ' : *s;
      ++s;
    }
  }
  line[n] = '\0';
}

}  // namespace

uint16_t SplitDisplayLines(const char* s, int16_t columns, FarPtr* out, const char** rest) {
  if (columns > static_cast<int16_t>(kMaxTextColumns)) columns = kMaxTextColumns;
  if (columns < 1) columns = 1;
  uint16_t made = 0;
  while (*s && made < kMaxDisplayLinesPerCall) {
    // Two more: a pair taken whole in a line one column wide.
    char line[kMaxTextColumns + 2];
    TakeDisplayLine(s, columns, line);
    const auto bytes = static_cast<uint32_t>(std::strlen(line) + 1);
    const FarPtr block = FarMalloc(bytes);
    if (block.IsNull()) {
      while (made > 0) FarFree(out[--made]);
      return 0;
    }
    std::memcpy(FarToHost(block), line, bytes);
    out[made++] = block;
  }
  if (rest) *rest = s;
  return made;
}
