// The monitor's picture as the window shows it, 32-bit pixels, kept up to date from the devices'
// change marks so that only the lines that changed are converted again.
#pragma once

#include <cstdint>
#include <vector>

#include "host/picture/picture_capture.h"

// Rows [top, bottom) of the picture.
struct RowSpan {
  int top = 0;
  int bottom = 0;
  bool Empty() const { return top >= bottom; }
};

class MonitorFrame {
 public:
  // Brings the picture up to what the monitor shows now: the rows that changed since the last
  // update, every row when the size, the colours, the display start or the source changed, and
  // none when nothing did.
  RowSpan Update();
  // Whether Update may find anything to do: anything shown changed, or display memory was written
  // anywhere. Cheap enough for every yield.
  bool Stale() const;
  // Whether display memory or the colours were written since the last call (by a picture that
  // is still being drawn, say), whether or not the monitor shows them.
  bool WrittenSinceAsked();

  int Width() const { return source_.geometry.width; }
  int Height() const { return source_.geometry.height; }
  // 0x00RRGGBB per pixel, Width() pixels a row, rows from the top.
  const uint32_t* Pixels() const { return pixels_.data(); }
  // It is the board's own picture, not the PC-98's screen.
  bool BoardPicture() const { return source_.board; }

 private:
  MonitorSource Source() const { return CurrentMonitorSource(); }

  bool started_ = false;
  MonitorSource source_;
  uint64_t dacChanges_ = 0;
  uint64_t look_ = 0;
  uint64_t textChanges_ = 0;
  uint64_t askedLook_ = 0, askedDacChanges_ = 0;
  uint32_t colours_[256] = {};
  std::vector<uint32_t> pixels_;
};
