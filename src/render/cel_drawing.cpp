#include "render/cel_drawing.h"

#include <algorithm>

#include "ems/ems_pager.h"
#include "pc98/memory.h"
#include "render/row_merge.h"
#include "set/set_data.h"

namespace {

constexpr uint32_t kWindowBytes = kEmsWindowPages * static_cast<uint32_t>(kEmsPageBytes);

// Reads a cel's pixel run front to back. The menu bar's run lies in conventional memory and is
// read in place; every other run is read through the EMS window, which is mapped again only when
// the read position passes its end.
class RunReader {
 public:
  RunReader(const CelRecord& cel, bool conventional)
      : direct_(conventional ? FarToHost(FarPtr{cel.pixelOffset, cel.pixelPage}) : nullptr),
        page_(cel.pixelPage),
        offset_(conventional ? 0 : cel.pixelOffset) {}

  void Skip(uint32_t n) { offset_ += n; }

  // Hands the next n bytes to fn(bytes, position in the n, length) in one piece, or in two where
  // they cross the end of the window; the first piece is used up before the window moves on.
  template <typename Fn>
  void Read(uint32_t n, Fn fn) {
    if (direct_) {
      fn(direct_ + offset_, 0u, n);
      offset_ += n;
      return;
    }
    for (uint32_t at = 0; at < n;) {
      while (offset_ >= kWindowBytes) {
        page_ = static_cast<uint16_t>(page_ + kEmsWindowPages);
        offset_ -= kWindowBytes;
      }
      if (!Map()) return;
      const uint32_t len = std::min(n - at, kWindowBytes - offset_);
      fn(window_ + offset_, at, len);
      at += len;
      offset_ += len;
    }
  }

 private:
  // False while the frame shows nothing, so that a run outside the store draws nothing.
  bool Map() {
    if (mapped_ != page_) {
      EmsMapWindow(EmsHandle, page_, EmsPagesAllocated);
      window_ = EmsWindow();
      mapped_ = page_;
    }
    return window_ != nullptr;
  }

  const uint8_t* direct_;
  uint16_t page_;
  uint32_t offset_;
  int32_t mapped_ = -1;
  const uint8_t* window_ = nullptr;
};

}  // namespace

void DrawCel(uint16_t i, uint16_t cx, uint16_t cy, const Picture& picture) {
  const CelRecord& cel = CelTable[i];
  const bool packed = cel.depth == 4;
  const int32_t left = cx, top = cy;
  const int32_t x = picture.x, y = picture.y;

  const int32_t firstRow = y >= top ? y - top : 0;
  const uint32_t pictureRow = static_cast<uint32_t>(y >= top ? 0 : top - y);
  const int32_t rows = std::min<int32_t>(top + cel.height - 1, picture.bottom) - top - firstRow + 1;
  const int32_t firstColumn = x > left ? x - left : 0;
  const uint32_t pictureColumn = static_cast<uint32_t>(x > left ? 0 : left - x);
  const int32_t lastColumn = std::min<int32_t>(left + cel.width - 1, picture.right) - left;
  if (rows <= 0 || lastColumn < firstColumn) return;

  const uint32_t stride = packed ? (cel.width + 1u) / 2 : cel.width;
  const uint32_t firstByte = packed ? firstColumn / 2 : firstColumn;
  const uint32_t rowBytes = (packed ? lastColumn / 2 : lastColumn) - firstByte + 1;

  RunReader reader(cel, i == 0);
  reader.Skip(static_cast<uint32_t>(firstRow) * stride + firstByte);
  const NibbleColours* colours = packed ? &NibbleColoursFor(PaletteTable[cel.paletteFile]) : nullptr;

  uint32_t band = pictureRow / picture.rowsPerBand;
  uint32_t rowInBand = pictureRow % picture.rowsPerBand;
  for (int32_t r = 0; r < rows; ++r) {
    uint8_t* dst = picture.bands[band] + rowInBand * picture.width + pictureColumn;
    reader.Read(rowBytes, [&](const uint8_t* src, uint32_t at, uint32_t len) {
      if (!packed) {
        MergeRow8(dst + at, src, len);
        return;
      }
      // The piece holds columns 2 (firstByte + at) on, cut to those drawn.
      const int32_t from = std::max<int32_t>(firstColumn, 2 * static_cast<int32_t>(firstByte + at));
      const int32_t to = std::min<int32_t>(lastColumn, 2 * static_cast<int32_t>(firstByte + at + len) - 1);
      MergeRow4(dst + (from - firstColumn), src, static_cast<uint16_t>(from),
                static_cast<uint32_t>(to - from + 1), *colours);
    });
    if (r + 1 < rows) reader.Skip(stride - rowBytes);
    if (++rowInBand == picture.rowsPerBand) ++band, rowInBand = 0;
  }
}
