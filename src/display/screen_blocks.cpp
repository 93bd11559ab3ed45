// Block moves, fills and frames through the VRAM window, and screen-to-screen copies by the
// block-transfer engine.
#include "display/board_detect.h"
#include "display/chip_registers.h"
#include "screen/display_modes.h"
#include "display/screen.h"
#include "display/vram_window.h"
#include "screen/view_layout.h"
#include "pc98/dos/machine_calls.h"

namespace {

// A caller's rectangle moved by the scroll origin, 16-bit as the program's coordinates are.
struct ScreenRect {
  int16_t x1, y1, x2, y2;

  ScreenRect(int16_t left, int16_t top, int16_t right, int16_t bottom)
      : x1(static_cast<int16_t>(left + ScrollOriginX)),
        y1(static_cast<int16_t>(top + ScrollOriginY)),
        x2(static_cast<int16_t>(right + ScrollOriginX)),
        y2(static_cast<int16_t>(bottom + ScrollOriginY)) {}

  uint16_t Width() const { return static_cast<uint16_t>(x2 - x1 + 1); }
  uint16_t Height() const { return static_cast<uint16_t>(y2 - y1 + 1); }
};

uint32_t Linear(int32_t x, int32_t y) { return static_cast<uint32_t>(y * ScreenWidth + x); }

WindowWalk WalkFrom(const ScreenRect& r) { return WindowWalk(Linear(r.x1, r.y1), ScreenWidth); }

void FillRow(WindowWalk& walk, uint16_t width, uint8_t colour) {
  walk.Row(width, [colour](FarPtr at, uint16_t, uint16_t count) { FarFill(at, colour, count); });
}

constexpr uint8_t kBlitStart = 0x02;
constexpr uint8_t kBlitBusy = 0x01;
constexpr uint8_t kBlitBackwards = 0x01;
constexpr uint8_t kRopCopySource = 0x0D;
// A wedged engine must not freeze the viewer; a whole-screen copy finishes far sooner than this
// many status reads.
constexpr uint32_t kBlitPolls = 0x100000;

void WriteGR16(uint8_t index, uint16_t value) {
  WriteGR(index, static_cast<uint8_t>(value));
  WriteGR(static_cast<uint8_t>(index + 1), static_cast<uint8_t>(value >> 8));
}

void WriteGR24(uint8_t index, uint32_t value) {
  WriteGR16(index, static_cast<uint16_t>(value));
  WriteGR(static_cast<uint8_t>(index + 2), static_cast<uint8_t>(value >> 16));
}

}  // namespace

void PutBlock(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const uint8_t* src) {
  ScreenRect r(x1, y1, x2, y2);
  uint16_t w = r.Width();
  WindowWalk walk = WalkFrom(r);
  for (int32_t y = r.y1; y <= r.y2; ++y, src += w) {
    walk.Row(w, [src](FarPtr at, uint16_t first, uint16_t count) { FarWrite(at, src + first, count); });
  }
}

void GetBlock(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* dst) {
  ScreenRect r(x1, y1, x2, y2);
  uint16_t w = r.Width();
  WindowWalk walk = WalkFrom(r);
  for (int32_t y = r.y1; y <= r.y2; ++y, dst += w) {
    walk.Row(w, [dst](FarPtr at, uint16_t first, uint16_t count) { FarRead(at, dst + first, count); });
  }
}

void FillVram(uint8_t value) {
  uint16_t windows = static_cast<uint16_t>(VramMegabytes * 32);
  for (uint16_t k = 0; k < windows; ++k) {
    SetBank(static_cast<uint16_t>(2 * k));
    FarFill(WindowAt(0), value, kWindowSize);
  }
}

void FillRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
  ScreenRect r(x1, y1, x2, y2);
  WindowWalk walk = WalkFrom(r);
  for (int32_t y = r.y1; y <= r.y2; ++y) FillRow(walk, r.Width(), colour);
}

void DrawBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t border, uint8_t fill) {
  ScreenRect r(x1, y1, x2, y2);
  uint16_t w = r.Width();
  WindowWalk walk = WalkFrom(r);
  for (int32_t y = r.y1; y <= r.y2; ++y) {
    if (y == r.y1 || y == r.y2) {
      FillRow(walk, w, border);
      continue;
    }
    // A row split at the window end keeps its border pixels at the row's own two ends.
    walk.Row(w, [=](FarPtr at, uint16_t first, uint16_t count) {
      FarFill(at, fill, count);
      if (first == 0) PokeB(at, border);
      if (first + count == w) PokeB(at + (count - 1u), border);
    });
  }
}

void CopyRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t dx, int16_t dy) {
  HideCursor();
  ScreenRect r(x1, y1, x2, y2);
  int16_t tx = static_cast<int16_t>(dx + ScrollOriginX), ty = static_cast<int16_t>(dy + ScrollOriginY);
  uint16_t w = r.Width(), h = r.Height();
  uint16_t pitch = ScreenWidth;
  // Both rectangles have the same line length, so a copy whose destination starts after its
  // source in memory is safe from the last byte backwards, and any other from the first byte
  // forwards. This covers every overlap: also a move down by exactly the height less one, or up
  // and to the right, which a test of the destination's top and left edges alone gets wrong.
  uint32_t source = Linear(r.x1, r.y1), destination = Linear(tx, ty);
  bool backwards = destination > source;
  if (backwards) {
    source = Linear(r.x2, r.y2);
    destination = Linear(tx + w - 1, ty + h - 1);
  }
  WriteGR(0x30, backwards ? kBlitBackwards : 0x00);
  // The engine takes the width and the height less one.
  WriteGR16(0x20, static_cast<uint16_t>(w - 1));
  WriteGR16(0x22, static_cast<uint16_t>(h - 1));
  WriteGR16(0x24, pitch);
  WriteGR16(0x26, pitch);
  WriteGR24(0x28, destination);
  WriteGR24(0x2C, source);
  WriteGR(0x32, kRopCopySource);
  WriteGR(0x31, kBlitStart);
  for (uint32_t poll = 0; poll < kBlitPolls && (ReadGR(0x31) & kBlitBusy); ++poll) {
  }
}
