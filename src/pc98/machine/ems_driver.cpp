#include "pc98/machine/ems_driver.h"

#include <algorithm>
#include <cstring>


namespace {
// Status codes in AH.
constexpr uint8_t kOk = 0x00, kBadHandle = 0x83, kBadFunction = 0x84, kNoHandles = 0x85,
                  kNotEnoughTotal = 0x87, kNotEnoughFree = 0x88, kZeroPages = 0x89,
                  kLogicalOutOfRange = 0x8A, kPhysicalOutOfRange = 0x8B;
constexpr uint16_t kMaxHandles = 255;
constexpr uint16_t kDeviceNameOffset = 10;
constexpr uint16_t kServiceOffset = 0x40;
}  // namespace

EmsDriver::EmsDriver(Memory& memory, Interrupts& interrupts, uint16_t freePages, uint8_t version)
    : memory_(memory), interrupts_(interrupts), totalPages_(freePages), version_(version) {}

void EmsDriver::Install() {
  static const char kName[] = "EMMXXXX0";
  memory_.Write(FarPtr{kDeviceNameOffset, kDriverSegment}.Linear(), kName, 8);
  FarPtr service{kServiceOffset, kDriverSegment};
  interrupts_.RegisterService(service, [this](Registers& r) { Service(r); });
  interrupts_.SetVector(0x67, service);
}

uint16_t EmsDriver::PagesInUse() const {
  uint16_t used = 0;
  for (const auto& [id, h] : handles_) used = static_cast<uint16_t>(used + h.pages);
  return used;
}

uint8_t EmsDriver::Allocate(uint16_t pages, uint16_t& handle) {
  if (pages == 0) return kZeroPages;
  if (pages > totalPages_) return kNotEnoughTotal;
  if (pages > FreePages()) return kNotEnoughFree;
  if (handles_.size() >= kMaxHandles) return kNoHandles;
  uint16_t id = 1;
  while (handles_.count(id)) ++id;
  Handle& h = handles_[id];
  h.pages = pages;
  h.storage = ZeroedBytes(static_cast<size_t>(totalPages_) * kEmsPageSize);
  handle = id;
  return kOk;
}

uint8_t EmsDriver::Reallocate(uint16_t handle, uint16_t pages) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) return kBadHandle;
  Handle& h = it->second;
  if (pages > h.pages) {
    if (pages > totalPages_) return kNotEnoughTotal;
    if (pages - h.pages > FreePages()) return kNotEnoughFree;
  }
  // Shown pages go back first: a page the handle loses is gone.
  for (FrameMapping& f : frame_)
    if (f.handle == handle && f.page >= pages) f = {};
  Remap();
  // What a handle gives up reads as zero when it grows again.
  h.storage.ZeroFrom(static_cast<size_t>(pages) * kEmsPageSize);
  h.pages = pages;
  return kOk;
}

uint8_t EmsDriver::Deallocate(uint16_t handle) {
  if (!handles_.count(handle)) return kBadHandle;
  for (FrameMapping& f : frame_)
    if (f.handle == handle) f = {};
  Remap();
  handles_.erase(handle);
  return kOk;
}

uint8_t EmsDriver::Map(int physical, uint16_t handle, uint16_t logical) {
  if (physical < 0 || physical > 3) return kPhysicalOutOfRange;
  auto it = handles_.find(handle);
  if (it == handles_.end()) return kBadHandle;
  if (logical == 0xFFFF) {
    Unmap(physical);
    return kOk;
  }
  if (logical >= it->second.pages) return kLogicalOutOfRange;
  frame_[physical] = {handle, logical};
  return kOk;
}

void EmsDriver::Unmap(int physical) { frame_[physical] = {}; }

uint8_t* EmsDriver::Storage(const FrameMapping& f) {
  auto it = f.handle < 0 ? handles_.end() : handles_.find(static_cast<uint16_t>(f.handle));
  if (it == handles_.end() || f.page >= it->second.pages) return nullptr;
  return it->second.storage.data() + f.page * kEmsPageSize;
}

// The frame holds copies of the mapped pages, and a logical page's store always holds what every
// place that shows it was filled with, but for the program's writes there since. Those writes go
// back when the page leaves the frame, when it is mapped at another place too, and while it shows
// at two places; then every physical page whose mapping changed, or whose logical page took
// writes, is filled again. So a page mapped at two places reads the same at both after the next
// mapping call, as the same memory would.
void EmsDriver::Remap() {
  Memory& mem = memory_;
  const auto count = [](const std::array<FrameMapping, 4>& in, const FrameMapping& f) {
    return std::count(in.begin(), in.end(), f);
  };
  std::array<FrameMapping, 4> written{};
  for (int p = 0; p < 4; ++p) {
    const FrameMapping& f = shown_[p];
    uint8_t* storage = Storage(f);
    const bool staysAlone = frame_[p] == f && count(shown_, f) == 1 && count(frame_, f) == 1;
    // A page shown at several places is done at its first one.
    if (!storage || staysAlone || std::find(shown_.begin(), shown_.begin() + p, f) != shown_.begin() + p) continue;
    std::array<const uint8_t*, 4> places{};
    int n = 0;
    for (int q = p; q < 4; ++q) {
      if (shown_[q] == f && std::memcmp(mem.FramePage(q), storage, kEmsPageSize) != 0) places[n++] = mem.FramePage(q);
    }
    if (n == 0) continue;
    // Each place differs from the store only where the program wrote; all of it goes back.
    std::vector<uint8_t> merged(storage, storage + kEmsPageSize);
    for (int k = 0; k < n; ++k) {
      for (uint32_t i = 0; i < kEmsPageSize; ++i)
        if (places[k][i] != storage[i]) merged[i] = places[k][i];
    }
    std::memcpy(storage, merged.data(), kEmsPageSize);
    written[p] = f;
  }
  for (int p = 0; p < 4; ++p) {
    const bool stale = frame_[p].handle >= 0 && count(written, frame_[p]) > 0;
    if (frame_[p] == shown_[p] && !stale) continue;
    const uint8_t* storage = Storage(frame_[p]);
    uint8_t* page = mem.FramePage(p);
    if (storage) std::memcpy(page, storage, kEmsPageSize);
    else std::memset(page, 0xFF, kEmsPageSize);
    mem.ShowFramePage(p, storage != nullptr);
    shown_[p] = storage ? frame_[p] : FrameMapping{};
  }
}

void EmsDriver::Service(Registers& r) {
  uint8_t status = kOk;
  switch (r.Ah()) {
    case 0x40: break;  // status
    case 0x41: r.bx = kPageFrameSegment; break;
    case 0x42: r.bx = FreePages(); r.dx = totalPages_; break;
    case 0x43: status = Allocate(r.bx, r.dx); break;
    case 0x44:
      status = Map(r.Al(), r.dx, r.bx);
      Remap();
      break;
    case 0x45: status = Deallocate(r.dx); break;
    case 0x46: r.SetAl(version_); break;
    case 0x4B: r.bx = HandleCount(); break;
    case 0x4C: {
      auto it = handles_.find(r.dx);
      if (it == handles_.end()) status = kBadHandle;
      else r.bx = it->second.pages;
      break;
    }
    case 0x50:
      if (r.Al() != 0x00) {
        status = kBadFunction;
        break;
      }
      // CX pairs of words (logical page, physical page) at DS:SI.
      for (uint16_t i = 0; i < r.cx && status == kOk; ++i) {
        const uint32_t entry = (FarPtr{r.si, r.ds} + i * 4u).Linear();
        const auto word = [this](uint32_t at) {
          return static_cast<uint16_t>(memory_.Read8(at) | memory_.Read8(at + 1) << 8);
        };
        status = Map(word(entry + 2), r.dx, word(entry));
      }
      Remap();
      break;
    case 0x51: status = Reallocate(r.dx, r.bx); break;
    case 0x58:
      if (r.Al() == 0x01) r.cx = 4;
      else status = kBadFunction;
      break;
    default: status = kBadFunction; break;
  }
  r.SetAh(status);
}
