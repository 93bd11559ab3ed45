#include "render/compositor.h"

#include <algorithm>
#include <cstring>

#include "screen/display_modes.h"
#include "display/screen.h"
#include "render/cel_drawing.h"
#include "render/row_merge.h"
#include "ems/work_buffers.h"
#include "set/set_data.h"
#include "screen/view_layout.h"
#include "base/start_values.h"

namespace {

// The finished blocks of every row of the picture being built.
RowBlocks finishedRows[kMaxPictureRows];
const StartValues kCompositorStart(RenderStartValues(), finishedRows);

// Cuts [start, start + size) to the window [origin, origin + extent). False when nothing is left.
bool ClipToWindow(int16_t& start, int16_t& size, int16_t origin, uint16_t extent) {
  // A size of 0 or less is nothing to draw, and must not reach the division by the width below.
  if (size <= 0) return false;
  if (start < origin) {
    const int32_t left = size - (origin - start);
    if (left <= 0) return false;
    size = static_cast<int16_t>(left);
    start = origin;
  }
  const uint16_t end = static_cast<uint16_t>(origin + extent);
  if (static_cast<uint16_t>(start + size) > end) {
    const int32_t left = static_cast<int16_t>(end - start);
    if (left <= 0) return false;
    size = static_cast<int16_t>(left);
  }
  return true;
}

// PutBlock takes even widths, and a multiple of 4 keeps the rows aligned. The rectangle only
// grows, and never past the visible window. It grows to the left first, then to the right, and
// over the border beside the playfield only when the playfield's columns leave no room; a
// rectangle that already starts or ends in that border may grow there. Since the screen is a
// multiple of 4 wide, the window always has room for the rounded width.
void WidenToFour(int16_t& x, int16_t& w) {
  int32_t missing = (4 - w % 4) % 4;
  if (missing == 0) return;
  const int32_t windowLeft = ScrollOriginX, windowEnd = ScrollOriginX + ScreenWidth;
  const int32_t playfieldEnd = ViewLeft + PlayfieldWidth;
  int32_t left = x, end = x + w;
  const auto grow = [&](int32_t leftLimit, int32_t endLimit) {
    const int32_t toLeft = std::clamp<int32_t>(left - leftLimit, 0, missing);
    left -= toLeft;
    missing -= toLeft;
    const int32_t toRight = std::clamp<int32_t>(endLimit - end, 0, missing);
    end += toRight;
    missing -= toRight;
  };
  grow(std::max(windowLeft, std::min(left, static_cast<int32_t>(ViewLeft))),
       std::min(windowEnd, std::max(end, playfieldEnd)));
  grow(windowLeft, windowEnd);
  x = static_cast<int16_t>(left);
  w = static_cast<int16_t>(end - left);
}

// A cel is drawn when its box meets the rectangle, compared as unsigned 16-bit numbers, so that
// a cel at a negative position lies far to the right or below and is never drawn.
bool MeetsRect(uint16_t cx, uint16_t cy, const CelRecord& cel, const Picture& p) {
  return cx <= static_cast<uint16_t>(p.right) &&
         static_cast<uint16_t>(cx + cel.width) > static_cast<uint16_t>(p.x) &&
         cy <= static_cast<uint16_t>(p.bottom) &&
         static_cast<uint16_t>(cy + cel.height) > static_cast<uint16_t>(p.y);
}

// Fills the uncovered pixels of the picture's rows first to last (relative to the picture).
void FillRows(const Picture& p, uint32_t first, uint32_t last, uint8_t colour) {
  for (uint32_t row = first; row <= last;) {
    const uint32_t band = row / p.rowsPerBand, inBand = row % p.rowsPerBand;
    const uint32_t rows = std::min<uint32_t>(p.rowsPerBand - inBand, last - row + 1);
    FillUncovered(p.bands[band] + inBand * p.width, rows * p.width, colour);
    row += rows;
  }
}

// The rows above and below the playfield that no cel covers take the border colour, as the
// layout cleared the screen to it.
void FillBorderStrips(const Picture& p) {
  const auto colour = static_cast<uint8_t>(BorderColorIndex);
  const uint32_t rows = static_cast<uint32_t>(p.bottom - p.y + 1);
  if (p.y < ViewTop) FillRows(p, 0, static_cast<uint32_t>(std::min<int32_t>(p.bottom, ViewTop - 1) - p.y), colour);
  const int32_t below = ViewTop + PlayfieldHeight;
  if (p.bottom >= below) FillRows(p, static_cast<uint32_t>(std::max<int32_t>(below - p.y, 0)), rows - 1, colour);
}

// ComposeRect's work: a rectangle taller than the pool holds is split, and each part composed.
void ComposeInBands(int16_t x, int16_t y, int16_t w, int16_t h) {
  if (!ClipToWindow(x, w, ScrollOriginX, ScreenWidth)) return;
  if (!ClipToWindow(y, h, ScrollOriginY, ScreenHeight)) return;

  WidenToFour(x, w);

  // Nothing can be built without a buffer; the pool always keeps one while the viewer runs.
  if (WorkBufferCount == 0) return;
  Picture picture{};
  picture.x = x;
  picture.y = y;
  picture.right = static_cast<int16_t>(x + w - 1);
  picture.bottom = static_cast<int16_t>(y + h - 1);
  picture.width = static_cast<uint16_t>(w);
  picture.rowsPerBand = static_cast<uint16_t>(kWorkBufferSize / picture.width);
  const uint32_t bandBytes = static_cast<uint32_t>(picture.rowsPerBand) * picture.width;
  const uint32_t bands = (static_cast<uint16_t>(h) - 1u) / picture.rowsPerBand + 1;

  if (bands > WorkBufferCount) {
    // One row less than the pool holds goes first; the rest is split again as it needs.
    const int16_t k = static_cast<int16_t>(picture.rowsPerBand * WorkBufferCount - 1);
    ComposeInBands(x, y, w, k);
    ComposeInBands(x, static_cast<int16_t>(y + k), w, static_cast<int16_t>(h - k));
    return;
  }

  for (uint32_t b = 0; b < bands; ++b) {
    picture.bands[b] = WorkBuffer(static_cast<uint16_t>(b));
    std::memset(picture.bands[b], 0, bandBytes);
  }
  picture.finished = finishedRows;
  std::fill_n(finishedRows, h, RowBlocks{0});

  StoreWindow window;
  for (uint16_t i = 0; i < CelCount; ++i) {
    const CelRecord& cel = CelTable[i];
    if (!(cel.setMask >> CurrentSet & 1)) continue;
    const ObjectRecord& object = ObjectTable[cel.objectIndex];
    const auto cx = static_cast<uint16_t>(object.x[CurrentSet] + cel.xOffset);
    const auto cy = static_cast<uint16_t>(object.y[CurrentSet] + cel.yOffset);
    if (MeetsRect(cx, cy, cel, picture)) DrawCel(i, cx, cy, picture, window);
  }

  FillBorderStrips(picture);

  HideCursor();
  const auto sx = static_cast<int16_t>(x - ScrollOriginX);
  const auto sr = static_cast<int16_t>(picture.right - ScrollOriginX);
  const auto sy = static_cast<int16_t>(y - ScrollOriginY);
  const auto sb = static_cast<int16_t>(picture.bottom - ScrollOriginY);
  for (uint32_t b = 0; b < bands; ++b) {
    const auto top = static_cast<int16_t>(sy + b * picture.rowsPerBand);
    const auto last = b + 1 < bands ? static_cast<int16_t>(top + picture.rowsPerBand - 1) : sb;
    PutBlock(sx, top, sr, last, picture.bands[b]);
  }
}

}  // namespace

void (*ComposeRectObserver)(int16_t, int16_t, int16_t, int16_t) = nullptr;

void ComposeRect(int16_t x, int16_t y, int16_t w, int16_t h) {
  if (ComposeRectObserver) ComposeRectObserver(x, y, w, h);
  ComposeInBands(x, y, w, h);
}
