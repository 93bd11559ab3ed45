#include "render/cel_drawing.h"

#include <algorithm>

#include "ems/ems_pager.h"
#include "pc98/dos/machine_calls.h"
#include "render/row_merge.h"
#include "render/translucency.h"
#include "set/set_data.h"

namespace {

constexpr uint32_t kWindowBytes = kEmsWindowPages * static_cast<uint32_t>(kEmsPageBytes);

// Reads pieces of a cel's pixel run. The menu bar's run lies in conventional memory and is read
// in place; every other run is read through the EMS window, in the 64 KB steps from the run's page.
class RunReader {
 public:
  RunReader(const CelRecord& cel, bool conventional, StoreWindow& window)
      : direct_(conventional ? FarToHost(FarPtr{cel.pixelOffset, cel.pixelPage}) : nullptr),
        page_(cel.pixelPage),
        start_(cel.pixelOffset),
        window_(window) {}

  // Hands bytes [from, from + n) of the run to fn(bytes, position in the n, length) in one piece,
  // or in two where they cross the end of a step; the first piece is used up before the window
  // moves on.
  template <typename Fn>
  void Read(uint32_t from, uint32_t n, Fn fn) {
    if (direct_) {
      fn(direct_ + from, 0u, n);
      return;
    }
    for (uint32_t at = 0; at < n;) {
      const uint32_t offset = start_ + from + at;
      const uint32_t len = std::min(n - at, kWindowBytes - offset % kWindowBytes);
      const uint8_t* bytes = Bytes(offset, len);
      if (!bytes) return;
      fn(bytes, at, len);
      at += len;
    }
  }

 private:
  // The len bytes at offset from the run's page. Where the window shows all of them, as mapped for
  // an earlier read, it is used as it is; otherwise the step that holds them is mapped. Null while
  // the frame shows nothing, so that a run outside the store draws nothing.
  const uint8_t* Bytes(uint32_t offset, uint32_t len) {
    const int32_t endPage = std::min<int32_t>(window_.page + kEmsWindowPages, EmsPagesAllocated);
    int32_t inWindow = (page_ - window_.page) * kEmsPageBytes + static_cast<int32_t>(offset);
    const auto end = inWindow + static_cast<int32_t>(len);
    if (window_.page < 0 || inWindow < 0 || end > (endPage - window_.page) * kEmsPageBytes) {
      window_.page = page_ + kEmsWindowPages * static_cast<int32_t>(offset / kWindowBytes);
      EmsMapWindow(EmsHandle, static_cast<uint16_t>(window_.page), EmsPagesAllocated);
      window_.frame = EmsWindow();
      inWindow = static_cast<int32_t>(offset % kWindowBytes);
    }
    return window_.frame ? window_.frame + inWindow : nullptr;
  }

  const uint8_t* direct_;
  int32_t page_;
  uint32_t start_;
  StoreWindow& window_;
};

}  // namespace

void DrawCel(uint16_t i, uint16_t cx, uint16_t cy, const Picture& picture, StoreWindow& window) {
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

  RunReader reader(cel, i == 0, window);
  const RowBlocks spanned = BlocksOf(pictureColumn, static_cast<uint32_t>(lastColumn - firstColumn + 1));

  uint32_t band = pictureRow / picture.rowsPerBand;
  uint32_t rowInBand = pictureRow % picture.rowsPerBand;
  for (int32_t r = 0; r < rows; ++r) {
    RowBlocks& finished = picture.finished[pictureRow + r];
    uint8_t* row = picture.bands[band] + rowInBand * picture.width;
    const uint32_t rowStart = static_cast<uint32_t>(firstRow + r) * stride + firstByte;
    if ((finished & spanned) != spanned) {
      const auto merge = [&](const uint8_t* src, uint32_t at, uint32_t len) {
        if (!packed) {
          MergeRow8({row, picture.width, finished, pictureColumn + at, len}, src);
          return;
        }
        // The piece holds cel columns 2 (firstByte + at) on, cut to those drawn.
        const int32_t from = std::max<int32_t>(firstColumn, 2 * static_cast<int32_t>(firstByte + at));
        const int32_t to = std::min<int32_t>(lastColumn, 2 * static_cast<int32_t>(firstByte + at + len) - 1);
        const uint32_t start = pictureColumn + static_cast<uint32_t>(from - firstColumn);
        MergeRow4({row, picture.width, finished, start, static_cast<uint32_t>(to - from + 1)},
                  src + (from / 2 - firstByte - at), static_cast<uint16_t>(from), PaletteTable[cel.paletteFile]);
      };
      if (cel.translucency == 0) {
        reader.Read(rowStart, rowBytes, merge);
      } else {
        // A translucent cel's row is screened in a copy: the pixel store is never written.
        reader.Read(rowStart, rowBytes, [&](const uint8_t* src, uint32_t at, uint32_t len) {
          uint8_t screened[kMaxPictureWidth + 2];
          std::copy(src, src + len, screened);
          const auto celRow = static_cast<uint32_t>(firstRow + r);
          if (packed) ScreenRow4(screened, len, 2 * (firstByte + at), celRow, cel.translucency);
          else ScreenRow8(screened, len, static_cast<uint32_t>(firstColumn) + at, celRow, cel.translucency);
          merge(screened, at, len);
        });
      }
    }
    if (++rowInBand == picture.rowsPerBand) ++band, rowInBand = 0;
  }
}
