// Watching the popup windows the program opens while it runs: the rectangle of the open window
// and its picture at chosen moments, and whether that picture shows a given text where expected.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/screen.h"
#include "host/picture/picture_capture.h"
#include "pc98/machine/machine.h"
#include "render/ui_colours.h"
#include "popup/window.h"

// What an open window looked like: its rectangle and its pixels (palette indices), row by row.
struct WindowSnapshot {
  int16_t x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  std::vector<uint8_t> pixels;

  int Width() const { return x2 - x1 + 1; }
  int Height() const { return y2 - y1 + 1; }
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y - y1) * Width() + (x - x1)]; }
};

// Reads the window's pixels at the first yield point after each moment asked for in which a
// window is open, and counts the windows opened.
class WindowWatch {
 public:
  WindowWatch() : state_(std::make_shared<State>()) {
    auto state = state_;
    TheMachine().yieldHooks.push_back([state] { state->OnYield(); });
  }

  // A snapshot at the first yield at least ms of machine time from now with a window open.
  void SnapshotAfter(int ms) {
    state_->due.push_back(TheMachine().clock.NowMicros() + static_cast<uint64_t>(ms) * 1000);
  }
  // A snapshot at every yield while a window is open: the last one is the window as it closed.
  void SnapshotAlways() { state_->always = true; }

  const std::vector<WindowSnapshot>& Snapshots() const { return state_->snapshots; }
  int WindowsOpened() const { return state_->opened; }

 private:
  struct State {
    std::vector<uint64_t> due;
    std::vector<WindowSnapshot> snapshots;
    bool always = false, wasOpen = false;
    int opened = 0;

    void OnYield() {
      const bool open = WindowSave.x2 >= WindowSave.x1;
      if (open && !wasOpen) ++opened;
      if (open && always && wasOpen && !snapshots.empty()) snapshots.pop_back();
      wasOpen = open;
      if (!open) return;
      const uint64_t now = TheMachine().clock.NowMicros();
      bool take = always;
      for (auto it = due.begin(); it != due.end();) {
        if (*it <= now) {
          take = true;
          it = due.erase(it);
        } else {
          ++it;
        }
      }
      if (take) snapshots.push_back(Take());
    }

    static WindowSnapshot Take() {
      WindowSnapshot s{WindowSave.x1, WindowSave.y1, WindowSave.x2, WindowSave.y2, {}};
      for (int y = s.y1; y <= s.y2; ++y)
        for (int x = s.x1; x <= s.x2; ++x) s.pixels.push_back(MonitorIndexAt(x, y));
      return s;
    }
  };
  std::shared_ptr<State> state_;
};

// Whether the snapshot shows `text` (Shift-JIS) drawn from (x, y) as DrawText draws it in the
// popup colours: the text is drawn on the screen as it is now to compare, so call this after the
// window has closed; what it draws is left on the screen. An empty result means it does.
inline std::string ShowsText(const WindowSnapshot& s, int x, int y, const std::string& text) {
  DrawText(static_cast<int16_t>(x), static_cast<int16_t>(y), text.c_str(), static_cast<uint8_t>(TextColour),
           static_cast<uint8_t>(BackColour));
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 8 * static_cast<int>(text.size()); ++col) {
      const int px = x + col, py = y + row;
      if (px < s.x1 || px > s.x2 || py < s.y1 || py > s.y2) return "the text runs out of the window";
      if (s.At(px, py) != MonitorIndexAt(px, py)) {
        return "differs at (" + std::to_string(px) + ", " + std::to_string(py) + ")";
      }
    }
  }
  return "";
}
