#include "fkiss/collision_events.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "fkiss/fkiss.h"
#include "base/start_values.h"
#include "pc98/dos/dos_file.h"
#include "pc98/core/far_heap.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "ems/ems_pager.h"
#include "pc98/dos/machine_calls.h"

CollisionPair* CollisionPairs = nullptr;
uint16_t CollisionPairCount = 0;
uint16_t* CollisionCels = nullptr;
uint32_t FkissChangeCount = 0;

namespace {

// The last move tested: the object, the place it reached and the count of changes then.
struct LastTest {
  uint16_t object = 0;
  int16_t x = 0, y = 0;
  uint8_t set = 0;
  uint32_t changes = 0;
  bool valid = false;
};
LastTest lastTest;

const StartValues kCollisionStart(FkissStartValues(), CollisionPairs, CollisionPairCount, CollisionCels,
                                  FkissChangeCount, lastTest);

struct Declared {
  uint16_t event, handler;
  std::vector<uint16_t> first, second;
};
// The declarations of the script being read; empty once it has been put into the far heap.
std::vector<Declared> declared;
const StartFresh kDeclaredStart(FkissStartValues(), declared);

// The moved object at a place other than its current one, for the test before the move.
struct Placement {
  uint16_t object;
  int16_t x, y;
};

struct Box {
  int32_t left, top, right, bottom;  // inclusive
};

Box CelBox(uint16_t c, const Placement* moved) {
  const CelRecord& cel = CelTable[c];
  const ObjectRecord& o = ObjectTable[cel.objectIndex];
  const bool placed = moved && moved->object == cel.objectIndex;
  const int32_t left = (placed ? moved->x : o.x[CurrentSet]) + cel.xOffset;
  const int32_t top = (placed ? moved->y : o.y[CurrentSet]) + cel.yOffset;
  return {left, top, left + cel.width - 1, top + cel.height - 1};
}

bool Shown(uint16_t c) { return CelTable[c].setMask >> CurrentSet & 1; }

// Rectangles overlap when they share a pixel; edges that only touch do not.
bool BoxesMeet(const Box& a, const Box& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The pixel test reads the two cels' rows in chunks of this many bytes each.
constexpr uint32_t kChunkBytes = 2048;

// The pages the EMS window shows from its first physical page while one move is tested (none
// yet: count 0), so that bytes that lie in them are read without mapping again.
struct TestWindow {
  uint32_t page = 0, count = 0;
};

// Copies bytes [from, from + n) of cel c's pixel run to out, through the EMS window. Bytes the
// window shows already, for this cel or another one near it in the store, are read as they are;
// otherwise the window is mapped from the page that holds the first of them, with no more pages
// than the bytes up to `through` of the run need, as the chunk being read will. False while the
// frame shows nothing.
bool ReadRun(uint16_t c, uint32_t from, uint32_t n, uint32_t through, uint8_t* out, TestWindow& window) {
  const CelRecord& cel = CelTable[c];
  const uint32_t run = uint32_t{cel.pixelPage} * kEmsPageBytes + cel.pixelOffset;
  for (uint32_t at = 0; at < n;) {
    // The byte's place in the handle's pages, counted from page 0.
    const uint32_t place = run + from + at;
    if (window.count == 0 || place < window.page * kEmsPageBytes ||
        place >= (window.page + window.count) * kEmsPageBytes) {
      window.page = place / kEmsPageBytes;
      const uint32_t last = std::max(place, run + through) / kEmsPageBytes;
      window.count = std::min({last - window.page + 1, uint32_t{kEmsWindowPages}, EmsPagesAllocated - window.page});
      EmsMapWindow(EmsHandle, static_cast<uint16_t>(window.page), static_cast<uint16_t>(window.page + window.count));
    }
    const uint8_t* frame = EmsWindow();
    if (!frame) return false;
    const uint32_t inWindow = place - window.page * kEmsPageBytes;
    const uint32_t len = std::min(n - at, window.count * kEmsPageBytes - inWindow);
    std::memcpy(out + at, frame + inWindow, len);
    at += len;
  }
  return true;
}

// The bytes of a cel that hold its columns first to last, row by row.
struct CelSpan {
  uint16_t cel;
  uint32_t stride, firstByte, bytes;
  bool packed;

  CelSpan(uint16_t c, int32_t first, int32_t last) : cel(c), packed(CelTable[c].depth == 4) {
    stride = packed ? (CelTable[c].width + 1u) / 2 : CelTable[c].width;
    firstByte = static_cast<uint32_t>(packed ? first / 2 : first);
    bytes = static_cast<uint32_t>(packed ? last / 2 : last) - firstByte + 1;
  }
  bool Opaque(const uint8_t* row, int32_t column) const {
    if (!packed) return row[column - static_cast<int32_t>(firstByte)] != 0;
    const uint8_t pair = row[column / 2 - static_cast<int32_t>(firstByte)];
    return (column & 1 ? pair & 0x0F : pair >> 4) != 0;
  }
};

// The rows PixelsMeet reads of each cel, a chunk at a time.
uint8_t rowsA[kChunkBytes], rowsB[kChunkBytes];
const StartValues kRowsStart(FkissStartValues(), rowsA, rowsB);

// Some point where both cels have an opaque pixel. The overlap is read in pieces of columns and
// chunks of rows, first the chunk of one cel, then the other's, so that the window is mapped per
// chunk rather than per pixel.
bool PixelsMeet(uint16_t a, const Box& ba, uint16_t b, const Box& bb, TestWindow& window) {
  // A piece's bytes fit a chunk at either depth.
  constexpr int32_t kPieceColumns = kChunkBytes - 2;
  const int32_t left = std::max(ba.left, bb.left), right = std::min(ba.right, bb.right);
  const int32_t top = std::max(ba.top, bb.top), bottom = std::min(ba.bottom, bb.bottom);
  for (int32_t piece = left; piece <= right; piece += kPieceColumns) {
    const int32_t last = std::min(right, piece + kPieceColumns - 1);
    const CelSpan sa(a, piece - ba.left, last - ba.left), sb(b, piece - bb.left, last - bb.left);
    const auto chunkRows = static_cast<int32_t>(kChunkBytes / std::max(sa.bytes, sb.bytes));
    for (int32_t y0 = top; y0 <= bottom; y0 += chunkRows) {
      const int32_t rows = std::min(chunkRows, bottom - y0 + 1);
      const auto rowA = static_cast<uint32_t>(y0 - ba.top), rowB = static_cast<uint32_t>(y0 - bb.top);
      const uint32_t throughA = (rowA + rows - 1) * sa.stride + sa.firstByte + sa.bytes - 1;
      const uint32_t throughB = (rowB + rows - 1) * sb.stride + sb.firstByte + sb.bytes - 1;
      for (int32_t r = 0; r < rows; ++r) {
        const uint32_t at = (rowA + r) * sa.stride + sa.firstByte;
        if (!ReadRun(a, at, sa.bytes, throughA, rowsA + r * sa.bytes, window)) return false;
      }
      for (int32_t r = 0; r < rows; ++r) {
        const uint32_t at = (rowB + r) * sb.stride + sb.firstByte;
        if (!ReadRun(b, at, sb.bytes, throughB, rowsB + r * sb.bytes, window)) return false;
      }
      for (int32_t r = 0; r < rows; ++r) {
        for (int32_t x = piece; x <= last; ++x) {
          if (sa.Opaque(rowsA + r * sa.bytes, x - ba.left) && sb.Opaque(rowsB + r * sb.bytes, x - bb.left)) return true;
        }
      }
    }
  }
  return false;
}

// Cel by cel: some shown cel of the first list meets some shown cel of the second. A cel hidden
// in the current set view takes no part.
bool CelListsMeet(const uint16_t* first, size_t firstCount, const uint16_t* second, size_t secondCount,
                  const Placement* moved, bool pixels, TestWindow& window) {
  for (size_t i = 0; i < firstCount; ++i) {
    const uint16_t a = first[i];
    if (!Shown(a)) continue;
    const Box ba = CelBox(a, moved);
    for (size_t j = 0; j < secondCount; ++j) {
      const uint16_t b = second[j];
      if (b == a || !Shown(b)) continue;
      const Box bb = CelBox(b, moved);
      if (BoxesMeet(ba, bb) && (!pixels || PixelsMeet(a, ba, b, bb, window))) return true;
    }
  }
  return false;
}

bool TargetsMeet(const CollisionPair& p, const Placement* moved, bool pixels, TestWindow& window) {
  return CelListsMeet(CollisionCels + p.first, p.firstCount, CollisionCels + p.second, p.secondCount, moved, pixels,
                      window);
}

bool Involves(const CollisionPair& p, uint16_t object) {
  for (uint16_t i = 0; i < p.firstCount + p.secondCount; ++i) {
    const uint16_t c = CollisionCels[i < p.firstCount ? p.first + i : p.second + i - p.firstCount];
    if (CelTable[c].objectIndex == object) return true;
  }
  return false;
}

int OrderOf(uint16_t event) {
  switch (event) {
    case kEventCollide: return 0;
    case kEventApart: return 1;
    case kEventIn: return 2;
    case kEventStillIn: return 3;
    case kEventOut: return 4;
    default: return 5;  // STILLOUT
  }
}

bool Fires(uint16_t event, bool was, bool is) {
  switch (event) {
    case kEventIn:
    case kEventCollide: return !was && is;
    case kEventOut:
    case kEventApart: return was && !is;
    case kEventStillIn: return is;
    default: return !is;  // STILLOUT
  }
}

}  // namespace

void StartCollisionTable() {
  declared.clear();
  ReleaseCollisionTable();
}

void AddCollisionHandler(uint16_t event, const std::vector<uint16_t>& first, const std::vector<uint16_t>& second,
                         uint16_t handler) {
  if (first.empty() || second.empty()) return;
  for (Declared& d : declared) {
    if (d.event == event && d.first == first && d.second == second) {
      d.handler = handler;
      return;
    }
  }
  declared.push_back({event, handler, first, second});
}

void FinishCollisionTable() {
  size_t cels = 0;
  for (const Declared& d : declared) cels += d.first.size() + d.second.size();
  if (declared.empty()) return;
  // Every run starts at a 16-bit index, as the far heap's tables are addressed.
  if (declared.size() > UINT16_MAX || cels > UINT16_MAX ||
      !(CollisionPairs = FarNew<CollisionPair>(static_cast<uint32_t>(declared.size()))) ||
      !(CollisionCels = FarNew<uint16_t>(static_cast<uint32_t>(cels)))) {
    ReleaseCollisionTable();
    declared.clear();
    DosPrintf(DosStderr(), "Not enough memory for fkiss\n");
    return;
  }
  uint16_t at = 0;
  for (const Declared& d : declared) {
    CollisionPair& p = CollisionPairs[CollisionPairCount++];
    p.event = d.event;
    p.handler = d.handler;
    p.met = 0;
    p.first = at;
    p.firstCount = static_cast<uint16_t>(d.first.size());
    for (uint16_t c : d.first) CollisionCels[at++] = c;
    p.second = at;
    p.secondCount = static_cast<uint16_t>(d.second.size());
    for (uint16_t c : d.second) CollisionCels[at++] = c;
  }
  declared.clear();
}

void ReleaseCollisionTable() {
  FarDelete(CollisionPairs);
  FarDelete(CollisionCels);
  CollisionPairs = nullptr;
  CollisionCels = nullptr;
  CollisionPairCount = 0;
  lastTest.valid = false;
}

bool CelsMeet(const std::vector<uint16_t>& first, const std::vector<uint16_t>& second, bool pixels) {
  TestWindow window;
  return CelListsMeet(first.data(), first.size(), second.data(), second.size(), nullptr, pixels, window);
}

void FkissObjectMoved(uint16_t object, int16_t fromX, int16_t fromY) {
  if (CollisionPairCount == 0 || !(ViewerFlags & kFlagFkissActive)) return;
  const ObjectRecord& o = ObjectTable[object];
  if (o.x[CurrentSet] == fromX && o.y[CurrentSet] == fromY) return;
  const Placement before{object, fromX, fromY};
  const bool fromLastTest = lastTest.valid && lastTest.object == object && lastTest.x == fromX &&
                            lastTest.y == fromY && lastTest.set == CurrentSet && lastTest.changes == FkissChangeCount;
  // The tests all look at the same moment; the handlers they raise run afterwards, in order.
  std::vector<std::pair<int, uint16_t>> due;
  TestWindow window;
  for (uint16_t k = 0; k < CollisionPairCount; ++k) {
    CollisionPair& p = CollisionPairs[k];
    if (!Involves(p, object)) continue;
    const bool pixels = p.event == kEventCollide || p.event == kEventApart;
    const bool was = fromLastTest ? p.met != 0 : TargetsMeet(p, &before, pixels, window);
    const bool is = TargetsMeet(p, nullptr, pixels, window);
    p.met = is;
    if (Fires(p.event, was, is)) due.emplace_back(OrderOf(p.event), k);
  }
  lastTest = {object, o.x[CurrentSet], o.y[CurrentSet], CurrentSet, FkissChangeCount, true};
  std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [order, k] : due) FkissRaise(CollisionPairs[k].event, k);
}
