// Saving the screen under a popup window and putting it back.
#include "popup/window.h"

#include <algorithm>
#include <cstdint>

#include "display/screen.h"
#include "ems/ems_pager.h"
#include "render/ui_colours.h"
#include "popup/window_redraw.h"
#include "ems/work_buffers.h"

WindowSaveRecord WindowSave;

namespace {

constexpr uint16_t kChunkPages = 4;
constexpr uint8_t kMaxChunks = UINT8_MAX;

bool AnyUnsaved() { return WindowSave.unsavedFirst <= WindowSave.unsavedLast; }

void MarkUnsaved(int16_t first, int16_t last) {
  if (!AnyUnsaved()) {
    WindowSave.unsavedFirst = first;
    WindowSave.unsavedLast = last;
    return;
  }
  WindowSave.unsavedFirst = std::min(WindowSave.unsavedFirst, first);
  WindowSave.unsavedLast = std::max(WindowSave.unsavedLast, last);
}

// Chunk j of the popup's handle in the page frame, or null when it cannot be mapped: nothing may
// be written to or read from the frame then, since it would still show the pixel store's pages.
uint8_t* MapChunk(uint16_t j) {
  const auto first = static_cast<uint16_t>(kChunkPages * j);
  if (EmsMapWindow(WindowSave.emsHandle, first, static_cast<uint16_t>(first + kChunkPages)) != 0) return nullptr;
  return EmsWindow();
}

// One more chunk of expanded memory under the popup's handle, mapped; null when there is none.
uint8_t* NextChunk() {
  if (WindowSave.chunksUsed == kMaxChunks) return nullptr;
  if (WindowSave.emsHandle == kNoPopupHandle) {
    const int handle = EmsAllocate(kChunkPages);
    if (handle >= kEmsNoPages) return nullptr;
    WindowSave.emsHandle = static_cast<uint16_t>(handle);
  } else if (EmsGrow(WindowSave.emsHandle, kChunkPages) != 0) {
    return nullptr;
  }
  return MapChunk(WindowSave.chunksUsed);
}

// Walks the bands of the saved rectangle: fn(index, first row, last row) for every band but the
// last, whose first row is returned.
template <typename Fn>
int16_t EachFullBand(Fn fn) {
  const WindowSaveRecord& s = WindowSave;
  const int32_t w = s.x2 - s.x1 + 1;
  const auto rows = static_cast<int16_t>(kWorkBufferSize / w);
  int16_t y = s.y1;
  for (uint16_t k = 0; w * (s.y2 - y + 1) > kWorkBufferSize; ++k, y = static_cast<int16_t>(y + rows)) {
    fn(k, y, static_cast<int16_t>(y + rows - 1));
  }
  return y;
}

}  // namespace

uint32_t WindowSaveSize(uint16_t w, uint16_t h) { return ((w + 3u) & ~3u) * h; }

void OpenWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  WindowSave.buffersUsed = WindowSave.chunksUsed = 0;
  WindowSave.unsavedFirst = 0;
  WindowSave.unsavedLast = -1;
  // A rectangle without rows or columns, or wider than a band can hold one row of, has nothing
  // that could be saved, so nothing is drawn either.
  const int32_t w = x2 - x1 + 1;
  if (w <= 0 || w > kWorkBufferSize || y2 < y1) {
    WindowSave.x1 = WindowSave.y1 = 0;
    WindowSave.x2 = WindowSave.y2 = -1;
    return;
  }
  WindowSave.x1 = x1;
  WindowSave.y1 = y1;
  WindowSave.x2 = x2;
  WindowSave.y2 = y2;
  HideCursor();

  // Bands go into the work buffers while one is left over for the last band, then into expanded
  // memory. A band that finds no room there is left unsaved, and so is every band after it but the
  // last: it is drawn again from the set when the window closes.
  const int16_t lastBand = EachFullBand([&](uint16_t, int16_t first, int16_t last) {
    uint8_t* band = nullptr;
    if (WindowSave.buffersUsed + 1 < WorkBufferCount) {
      band = WorkBuffer(WindowSave.buffersUsed++);
    } else if (!AnyUnsaved() && (band = NextChunk())) {
      ++WindowSave.chunksUsed;
    }
    if (band) {
      GetBlock(x1, first, x2, last, band);
    } else {
      MarkUnsaved(first, last);
    }
  });
  if (WorkBufferCount > 0) {
    GetBlock(x1, lastBand, x2, y2, WorkBuffer(WindowSave.buffersUsed++));
  } else {
    MarkUnsaved(lastBand, y2);
  }

  DrawBox(x1, y1, x2, y2, static_cast<uint8_t>(TextColour), static_cast<uint8_t>(BackColour));
}

// The pixels go back where OpenWindow took them, whatever rectangle the caller passes, so that a
// mismatched one cannot read past the bands.
void CloseWindow(int16_t, int16_t, int16_t, int16_t) {
  WindowSaveRecord& s = WindowSave;
  HideCursor();
  if (s.x2 < s.x1) return;

  const int bufferBands = s.buffersUsed > 0 ? s.buffersUsed - 1 : 0;
  const int16_t lastBand = EachFullBand([&](uint16_t k, int16_t first, int16_t last) {
    if (k < bufferBands) {
      PutBlock(s.x1, first, s.x2, last, WorkBuffer(k));
    } else if (k - bufferBands < s.chunksUsed) {
      if (const uint8_t* chunk = MapChunk(static_cast<uint16_t>(k - bufferBands))) {
        PutBlock(s.x1, first, s.x2, last, chunk);
      } else {
        MarkUnsaved(first, last);
      }
    }
  });
  if (s.buffersUsed > 0) PutBlock(s.x1, lastBand, s.x2, s.y2, WorkBuffer(static_cast<uint16_t>(s.buffersUsed - 1)));

  // A handle taken for a chunk that then could not be used is given back as well.
  if (s.emsHandle != kNoPopupHandle) {
    EmsRelease(s.emsHandle);
    s.emsHandle = kNoPopupHandle;
    s.emsFreeForSaving = 0;
  }
  s.buffersUsed = s.chunksUsed = 0;
  // Last, when the work buffers hold nothing of the window any more: the compositor needs them.
  if (AnyUnsaved()) RedrawFromSet(s.x1, s.unsavedFirst, s.x2, s.unsavedLast);
  s.unsavedFirst = 0;
  s.unsavedLast = -1;
  s.x2 = static_cast<int16_t>(s.x1 - 1);
}
