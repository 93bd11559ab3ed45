#include "popup/text_file_viewer.h"

#include <algorithm>
#include <cstdio>

#include "screen/display_modes.h"
#include "display/screen.h"
#include "ems/ems_pager.h"
#include "tick/timer_hook.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "pc98/dos/dos_file.h"
#include "pc98/dos/machine_calls.h"
#include "popup/document_lines.h"
#include "popup/message_window.h"
#include "popup/text_window.h"
#include "render/ui_colours.h"
#include "popup/window.h"
#include "ems/work_buffers.h"
#include "set/cnf_lexer.h"

namespace {

constexpr int16_t kDefaultColumns = 40;
// The narrowest viewer that can show a double-byte character.
constexpr int16_t kLeastColumns = 2;
// What the cursor keys type on this keyboard.
constexpr int kKeyCursorUp = 0x0B, kKeyCursorDown = 0x0A;
constexpr uint16_t kPagesPerChunk = 4;

struct Viewer {
  TextWindowRect w;
  const FarPtr* lines;
  uint16_t count;
  int16_t visible;  // text rows of the window
  int16_t top = 0, bottom = 0;

  void DrawLine(int16_t index, int16_t y) const {
    DrawText(static_cast<int16_t>(w.x1 + kTextInset), y, reinterpret_cast<const char*>(FarToHost(lines[index])),
             static_cast<uint8_t>(TextColour), static_cast<uint8_t>(BackColour));
  }

  int16_t RowY(int16_t row) const { return static_cast<int16_t>(w.y1 + kTextInset + kTextRowPixels * row); }

  void DrawPage() const {
    FillRect(static_cast<int16_t>(w.x1 + kTextInset), static_cast<int16_t>(w.y1 + kTextInset),
             static_cast<int16_t>(w.x2 - kTextInset), static_cast<int16_t>(w.y2 - kTextInset),
             static_cast<uint8_t>(BackColour));
    for (int16_t k = 0; k < visible && top + k < count; ++k) DrawLine(static_cast<int16_t>(top + k), RowY(k));
  }

  // The text area less its first row, and less its last: what a scroll by one row moves.
  int16_t SecondRowY() const { return static_cast<int16_t>(w.y1 + kTextInset + kTextRowPixels); }
  int16_t LastRowY() const { return static_cast<int16_t>(w.y2 - kTextInset - kTextRowPixels + 1); }

  void ScrollBack() {
    --top, --bottom;
    const auto left = static_cast<int16_t>(w.x1 + kTextInset), right = static_cast<int16_t>(w.x2 - kTextInset);
    // A window of one row has nothing to move.
    if (visible > 1) CopyRect(left, RowY(0), right, static_cast<int16_t>(LastRowY() - 1), left, SecondRowY());
    FillRect(left, RowY(0), right, static_cast<int16_t>(SecondRowY() - 1), static_cast<uint8_t>(BackColour));
    DrawLine(top, RowY(0));
  }

  void ScrollForward() {
    ++top, ++bottom;
    const auto left = static_cast<int16_t>(w.x1 + kTextInset), right = static_cast<int16_t>(w.x2 - kTextInset);
    if (visible > 1) CopyRect(left, SecondRowY(), right, static_cast<int16_t>(w.y2 - kTextInset), left, RowY(0));
    FillRect(left, LastRowY(), right, static_cast<int16_t>(w.y2 - kTextInset), static_cast<uint8_t>(BackColour));
    DrawLine(bottom, LastRowY());
  }

  void PageForward() {
    const int16_t last = static_cast<int16_t>(count - 1);
    bottom = std::min<int16_t>(static_cast<int16_t>(bottom + visible - 1), last);
    top = static_cast<int16_t>(bottom - visible + 1);
    DrawPage();
  }

  void PageBack() {
    top = std::max<int16_t>(static_cast<int16_t>(top - (visible - 1)), 0);
    bottom = static_cast<int16_t>(top + visible - 1);
    DrawPage();
  }

  // Until a button is pressed or ESC is typed.
  void Scroll() {
    MouseSetLimits(w.x1, w.y1, w.x2, w.y2);
    // The window opened with its bottom right at the pointer, which is thus below its bottom edge
    // and would scroll a row at once: it starts just inside the frame instead.
    int16_t mx, my;
    MouseGetPos(mx, my);
    MouseSetPos(std::clamp<int16_t>(mx, static_cast<int16_t>(w.x1 + 1), static_cast<int16_t>(w.x2 - 1)),
                std::clamp<int16_t>(my, static_cast<int16_t>(w.y1 + 1), static_cast<int16_t>(w.y2 - 1)));
    for (;;) {
      const int key = TypedKey();
      if (key == kKeyEscape) break;
      MouseGetPos(mx, my);
      const bool typed = key >= 0;
      if ((my <= w.y1 || key == kKeyCursorUp) && top > 0) {
        // Off the frame, so that the next row needs another push.
        if (!typed) MouseSetPos(mx, static_cast<int16_t>(w.y1 + 1));
        if (KeyHeld(kKeyShift)) {
          PageBack();
        } else {
          ScrollBack();
        }
      } else if ((my >= w.y2 || key == kKeyCursorDown) && bottom < count - 1) {
        if (!typed) MouseSetPos(mx, static_cast<int16_t>(w.y2 - 1));
        if (KeyHeld(kKeyShift)) {
          PageForward();
        } else {
          ScrollForward();
        }
      } else if (KeyHeld(kKeyRollUp) && bottom < count - 1) {
        PageForward();
      } else if (KeyHeld(kKeyRollDown) && top > 0) {
        PageBack();
      }
      MouseGetPos(mx, my);
      ShowCursor(mx, my);
      if (AnyButtonDown()) break;
    }
    MouseSetLimits(0, 0, static_cast<int16_t>(ScreenWidth - 1), static_cast<int16_t>(ScreenHeight - 1));
  }
};

// The window of the lines read: sized, shortened for the save memory (the work buffers and the
// free expanded memory), placed, opened and filled; scrolled while it is open; closed.
void ShowLines(const FarPtr* lines, uint16_t count, int16_t columns, int16_t rows) {
  if (rows <= 0) rows = static_cast<int16_t>(count);
  rows = std::min<int16_t>(rows, static_cast<int16_t>(count));
  rows = std::min(rows, ScreenTextRows());
  // An empty document still gets its window, so that the user sees that there is nothing in it.
  rows = std::max<int16_t>(rows, 1);

  const int32_t freePages = std::max<int32_t>(EmsFreePages(), 0);
  WindowSave.emsFreeForSaving = static_cast<uint8_t>(std::min<int32_t>(freePages / kPagesPerChunk, UINT8_MAX));
  const uint32_t saveMemory =
      (static_cast<uint32_t>(WorkBufferCount) + WindowSave.emsFreeForSaving) * kWorkBufferSize;
  Viewer v{PlaceTextWindow(columns, rows, saveMemory), lines, count, 0};
  if (v.w.x2 < v.w.x1) return;
  OpenWindow(v.w.x1, v.w.y1, v.w.x2, v.w.y2);
  v.visible = static_cast<int16_t>((v.w.y2 - v.w.y1 + 1 - 3) / kTextRowPixels);
  v.bottom = static_cast<int16_t>(v.visible - 1);
  for (int16_t k = 0; k < v.visible && k < count; ++k) v.DrawLine(k, v.RowY(k));
  FollowPointerWhileButtonsDown();

  if (count <= v.visible) {
    WaitForCloseRequest();
  } else {
    v.Scroll();
  }
  CloseWindow(v.w.x1, v.w.y1, v.w.x2, v.w.y2);
}

}  // namespace

void TextFileViewer(const char* directory, const char* fileName, int16_t firstLine, int16_t lineCount,
                    int16_t columns, int16_t rows) {
  WorkBuffersRelease(1);
  char path[kPathBufferSize];
  DosFile* file = JoinSetPath(path, directory, fileName) ? DosOpen(path, "r") : nullptr;
  if (!file) {
    char message[kPathBufferSize + 16];
    std::snprintf(message, sizeof message, "Can't open %s", fileName);
    MessageWindow(0, 0, {message});
    WorkBuffersAcquire();
    return;
  }
  auto* lines = FarNew<FarPtr>(kMaxDocumentLines);
  if (!lines) {
    MessageWindow(0, 0, {"Not enough memory!"});
    DosClose(file);
    WorkBuffersAcquire();
    return;
  }

  columns = columns <= 0 ? kDefaultColumns : std::min(columns, ScreenTextColumns());
  // A window one column wide could not show a double-byte character.
  columns = std::max(columns, kLeastColumns);
  uint16_t count = 0;
  ReadDocumentLines(file, firstLine, lineCount, columns, lines, &count);
  DosClose(file);

  ShowLines(lines, count, columns, rows);

  for (uint16_t i = 0; i < count; ++i) FarFree(lines[i]);
  FarDelete(lines);
  WorkBuffersAcquire();
  // The time the window was open does not run the alarms.
  TickReset();
}
