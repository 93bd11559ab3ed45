// Fixtures for the compositor's tests and benchmark: a machine with its board in a display mode, a
// set loaded by the real readers or cels laid directly over pixels in the pixel store, the default
// placement on the screen, and the screen read back as palette indices.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "display/board_detect.h"
#include "display/display_mode.h"
#include "screen/display_modes.h"
#include "display/screen.h"
#include "ems/ems_pager.h"
#include "host/picture/picture_capture.h"
#include "kisswriter/kiss_writer.h"
#include "render/palette_upload.h"
#include "ems/work_buffers.h"
#include "cnf/cnf_reader.h"
#include "set/set_data.h"
#include "support/program_harness.h"
#include "viewer/layout.h"

namespace compose_fixture {

// A value no fixture draws with: what the screen holds where nothing was composed.
constexpr uint8_t kUntouched = 0xEE;
constexpr int16_t kMode640x480 = 0x00;
constexpr int16_t kMode1024x768 = 0x20;

// A fresh machine with EMS, the board found (which takes the work buffers) and a display mode.
inline bool StartMachine(const Profile& profile = {}, int16_t mode = kMode640x480) {
  FreshMachine(profile);
  if (!StartPixelStore() || InitDisplay() != 0) return false;
  SetMode(mode);
  return true;
}

// Writes the set into dir and loads it as start-up does: scan, count, board and buffers, load.
inline bool LoadSet(const kisswriter::KissSet& set, const TempDir& dir, const Profile& profile = {},
                    int16_t mode = kMode640x480) {
  FreshMachine(profile);
  if (!kisswriter::WriteSet(dir.path(), set) || !StartPixelStore()) return false;
  const std::string directory = dir.path() + "/";
  if (directory.size() >= sizeof CnfDirectory || set.cnfName.size() >= sizeof CnfFileName) return false;
  std::strcpy(CnfDirectory, directory.c_str());
  std::strcpy(CnfFileName, set.cnfName.c_str());
  if (ScanCelFiles() != 0 || CountPass() != 0 || InitDisplay() != 0 || LoadPass() != 0) return false;
  SetMode(mode);
  return true;
}

// The default placement of the playfield, until the viewer's own layout runs in these tests:
// centred, below the menu bar's room, unscrolled.
inline void PlacePlayfield() {
  ScrollOriginX = ScrollOriginY = 0;
  SetDisplayStart(0, 0);
  if (ScreenWidth >= PlayfieldWidth) {
    ViewLeft = static_cast<int16_t>((ScreenWidth - PlayfieldWidth) / 2);
    ViewRight = static_cast<int16_t>(ViewLeft + PlayfieldWidth - 1);
  } else {
    ViewLeft = 0;
    ViewRight = static_cast<int16_t>(ScreenWidth - 1);
  }
  if (ScreenHeight >= PlayfieldHeight) {
    ViewTop = static_cast<int16_t>((ScreenHeight - PlayfieldHeight) / 2);
    ViewBottom = static_cast<int16_t>(ViewTop + PlayfieldHeight - 1);
  } else {
    ViewTop = 0;
    ViewBottom = static_cast<int16_t>(ScreenHeight - 1);
  }
  if (ViewTop < 40) {
    if (ScreenHeight - PlayfieldHeight >= 40) {
      ViewBottom = static_cast<int16_t>(ViewBottom + 40 - ViewTop);
      ViewTop = 40;
    } else {
      ViewBottom = static_cast<int16_t>(ViewBottom + ViewTop);
      ViewTop = static_cast<int16_t>(ViewTop + ViewTop);
    }
  }
}

// A loaded set shown as the viewer lays it out: the playfield placed, positions moved into canvas
// coordinates, the palette of the current set view in the board; the screen holds kUntouched.
inline void LayOut() {
  PlacePlayfield();
  for (uint16_t i = 1; i < ObjectCount; ++i) {
    for (uint16_t v = 0; v < SetCount; ++v) {
      ObjectTable[i].x[v] = static_cast<int16_t>(ObjectTable[i].x[v] + ViewLeft);
      ObjectTable[i].y[v] = static_cast<int16_t>(ObjectTable[i].y[v] + ViewTop);
    }
  }
  UploadPalette(SetPaletteGroups[CurrentSet]);
  FillVram(kUntouched);
}

// The palette index the monitor shows at a screen point.
inline uint8_t At(int x, int y) { return MonitorIndexAt(x, y); }

// The whole visible screen, row by row.
inline std::vector<uint8_t> ScreenIndices() {
  std::vector<uint8_t> all;
  all.reserve(static_cast<size_t>(ScreenWidth) * ScreenHeight);
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x) all.push_back(MonitorIndexAt(x, y));
  return all;
}

// ---------------------------------------------------------------------------------------------
// Cels laid out directly, for tests that need exact control of where pixels lie in the store.

struct PlacedCel {
  kisswriter::Cel cel;           // depth, size and one value per pixel; 8-bit values are stored as given
  int16_t x = 0, y = 0;          // canvas position of the top-left pixel, in every set view
  uint32_t storeAt = 0;          // linear byte position of the run in the pixel store
  uint16_t setMask = kAllSetViews;
  uint8_t paletteFile = 0;
};

// Bytes written into the pixel store at a linear position, the handle grown to hold them.
inline bool StoreBytes(uint32_t at, const std::vector<uint8_t>& bytes) {
  const uint32_t endPage = (at + static_cast<uint32_t>(bytes.size()) + kEmsPageBytes - 1) / kEmsPageBytes;
  const uint16_t held = EmsPagesAllocated ? EmsPagesAllocated : 1;
  if (endPage > held && EmsGrow(EmsHandle, static_cast<int32_t>(endPage - held)) != 0) return false;
  EmsPagesAllocated = static_cast<uint16_t>(std::max<uint32_t>(endPage, held));
  for (uint32_t done = 0; done < bytes.size();) {
    const uint32_t pos = at + done;
    const auto page = static_cast<uint16_t>(pos / kEmsPageBytes);
    const uint32_t offset = pos % kEmsPageBytes;
    const uint32_t n = std::min<uint32_t>(kEmsPageBytes - offset, static_cast<uint32_t>(bytes.size()) - done);
    EmsMapWindow(EmsHandle, page, EmsPagesAllocated);
    if (!EmsWindow()) return false;
    std::memcpy(EmsWindow() + offset, bytes.data() + done, n);
    done += n;
  }
  return true;
}

// Tables the placed cels live in: cel and object 0 stay empty (no menu bar), cel i belongs to
// object i.
inline std::vector<CelRecord> placedCelTable;
inline std::vector<ObjectRecord> placedObjectTable;

// Palette file 0 has base 1 (a 4-bit value v shows as colour v), file 1 base 17. The playfield is
// the default 448 x 320 at its default place, the border colour 5, and the screen holds
// kUntouched. False when the pixels could not be stored.
inline bool PlaceCels(const std::vector<PlacedCel>& cels) {
  placedCelTable.assign(cels.size() + 1, CelRecord{});
  placedObjectTable.assign(cels.size() + 1, ObjectRecord{});
  for (size_t k = 0; k < cels.size(); ++k) {
    const PlacedCel& p = cels[k];
    CelRecord& c = placedCelTable[k + 1];
    c.pixelPage = static_cast<uint16_t>(p.storeAt / kEmsPageBytes);
    c.pixelOffset = static_cast<uint16_t>(p.storeAt % kEmsPageBytes);
    c.width = p.cel.width;
    c.height = p.cel.height;
    c.depth = p.cel.depth;
    c.objectIndex = static_cast<uint16_t>(k + 1);
    c.setMask = p.setMask;
    c.paletteFile = p.paletteFile;
    ObjectRecord& o = placedObjectTable[k + 1];
    std::fill(std::begin(o.x), std::end(o.x), p.x);
    std::fill(std::begin(o.y), std::end(o.y), p.y);
    if (!StoreBytes(p.storeAt, kisswriter::PackPixels(p.cel))) return false;
  }
  CelTable = placedCelTable.data();
  ObjectTable = placedObjectTable.data();
  CelCount = ObjectCount = static_cast<uint16_t>(cels.size() + 1);
  SetCount = kMaxSetViews;
  PaletteTable[0] = 1;
  PaletteTable[1] = 17;
  PlayfieldWidth = 448;
  PlayfieldHeight = 320;
  BorderColorIndex = 5;
  PlacePlayfield();
  FillVram(kUntouched);
  return true;
}

// The per-pixel rule for placed cels at canvas point (px, py): the first cel of the current set
// view with an opaque pixel there, else the border colour above and below the playfield, else 0.
inline uint8_t ExpectedAt(const std::vector<PlacedCel>& cels, int px, int py) {
  for (const PlacedCel& p : cels) {
    if (!(p.setMask >> CurrentSet & 1) || p.x < 0 || p.y < 0) continue;
    const int cx = px - p.x, cy = py - p.y;
    if (cx < 0 || cy < 0 || cx >= p.cel.width || cy >= p.cel.height) continue;
    const uint8_t v = p.cel.At(cx, cy);
    if (v == 0) continue;
    return p.cel.depth == 4 ? static_cast<uint8_t>(v + PaletteTable[p.paletteFile] - 1) : v;
  }
  const bool border = py < ViewTop || py >= ViewTop + PlayfieldHeight;
  return border ? static_cast<uint8_t>(BorderColorIndex) : 0;
}

// A cel whose pixels are value(x, y).
template <typename Fn>
kisswriter::Cel MakeCel(uint8_t depth, uint16_t width, uint16_t height, Fn value) {
  kisswriter::Cel cel = kisswriter::Cel::Filled(depth, width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) cel.At(x, y) = static_cast<uint8_t>(value(x, y));
  return cel;
}

// Every point of the canvas rectangle shows what the per-pixel rule gives.
inline void ExpectRect(const std::vector<PlacedCel>& cels, int x, int y, int w, int h) {
  int wrong = 0;
  for (int py = y; py < y + h; ++py) {
    for (int px = x; px < x + w; ++px) {
      const uint8_t want = ExpectedAt(cels, px, py);
      const uint8_t got = At(px - ScrollOriginX, py - ScrollOriginY);
      if (got != want && ++wrong <= 5) ADD_FAILURE() << "at " << px << "," << py << ": " << int(got) << " not " << int(want);
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace compose_fixture
