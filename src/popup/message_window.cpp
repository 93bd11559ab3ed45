#include "popup/message_window.h"

#include <algorithm>
#include <cstring>

#include "tick/timer_hook.h"
#include "popup/cel_comment.h"
#include "popup/text_window.h"
#include "popup/window.h"
#include "ems/work_buffers.h"

namespace {

constexpr int16_t kWrapColumns = 40;

// Columns and rows for the lines' own sizes.
void SizeToText(std::initializer_list<const char*> lines, int16_t& columns, int16_t& rows) {
  columns = 0;
  rows = static_cast<int16_t>(lines.size());
  bool wraps = false;
  for (const char* line : lines) {
    const auto length = static_cast<int16_t>(std::min<size_t>(std::strlen(line), INT16_MAX));
    columns = std::max(columns, length);
    if (length > kWrapColumns) {
      wraps = true;
      rows = static_cast<int16_t>(rows + (length - kWrapColumns + kWrapColumns - 1) / kWrapColumns);
    }
  }
  if (wraps) columns = kWrapColumns;
}

}  // namespace

void MessageWindow(int16_t columns, int16_t rows, std::initializer_list<const char*> lines) {
  if (columns <= 0 || rows <= 0) {
    SizeToText(lines, columns, rows);
  } else {
    columns = std::min(columns, ScreenTextColumns());
  }
  // Taller than the screen, the window would save and draw below it.
  rows = std::min(rows, ScreenTextRows());
  const TextWindowRect w =
      PlaceTextWindow(columns, rows, static_cast<uint32_t>(WorkBufferCount) * kWorkBufferSize);
  if (w.x2 < w.x1) return;
  OpenWindow(w.x1, w.y1, w.x2, w.y2);

  const auto n = static_cast<int16_t>(lines.size());
  int16_t k = 0;
  for (const char* line : lines) {
    int16_t x = static_cast<int16_t>(w.x1 + kTextInset);
    int16_t y = k == 0 ? static_cast<int16_t>(w.y1 + kTextInset)
                       : static_cast<int16_t>(w.y2 - 1 - (n - k) * kTextRowPixels);
    ++k;
    // In a window shortened for memory the lines placed from its bottom may start above it.
    if (y < w.y1 + kTextInset) continue;
    // The drawing turns control characters into spaces, and the lines are the caller's.
    char text[kCommentTextSize];
    std::strncpy(text, line, sizeof text - 1);
    text[sizeof text - 1] = '\0';
    DrawWrappedText(text, x, y, w.x1, w.y1, w.x2, w.y2);
  }

  FollowPointerWhileButtonsDown();
  WaitForCloseRequest();
  CloseWindow(w.x1, w.y1, w.x2, w.y2);
  // The time the window was open does not run the alarms.
  TickReset();
}
