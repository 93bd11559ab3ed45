#include "pc98/ems_driver.h"

#include <cstring>

#include "pc98/machine.h"

namespace {
// Status codes in AH.
constexpr uint8_t kOk = 0x00, kBadHandle = 0x83, kBadFunction = 0x84, kNoHandles = 0x85,
                  kNotEnoughTotal = 0x87, kNotEnoughFree = 0x88, kZeroPages = 0x89,
                  kLogicalOutOfRange = 0x8A, kPhysicalOutOfRange = 0x8B;
constexpr uint16_t kMaxHandles = 255;
constexpr uint16_t kDeviceNameOffset = 10;
constexpr uint16_t kServiceOffset = 0x40;
constexpr size_t kSparePages = 3;
}  // namespace

EmsDriver::EmsDriver(uint16_t freePages, uint8_t version) : totalPages_(freePages), version_(version) {}

void EmsDriver::Install() {
  Machine& m = TheMachine();
  static const char kName[] = "EMMXXXX0";
  m.memory.Write(FarPtr{kDeviceNameOffset, kDriverSegment}.Linear(), kName, 8);
  FarPtr service{kServiceOffset, kDriverSegment};
  m.interrupts.RegisterService(service, [this](Registers& r) { Service(r); });
  m.interrupts.SetVector(0x67, service);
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
  h.storage = ZeroedBytes((totalPages_ + kSparePages) * kEmsPageSize);
  handle = id;
  Remap();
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
  // What a handle gives up reads as zero when it grows again.
  h.storage.ZeroFrom((pages + kSparePages) * kEmsPageSize);
  h.pages = pages;
  for (FrameMapping& f : frame_)
    if (f.handle == handle && f.page >= pages) f = {};
  Remap();
  return kOk;
}

uint8_t EmsDriver::Deallocate(uint16_t handle) {
  if (!handles_.count(handle)) return kBadHandle;
  handles_.erase(handle);
  for (FrameMapping& f : frame_)
    if (f.handle == handle) f = {};
  Remap();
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
  Remap();
  return kOk;
}

void EmsDriver::Unmap(int physical) {
  frame_[physical] = {};
  Remap();
}

void EmsDriver::Remap() {
  Memory& mem = TheMachine().memory;
  for (int p = 0; p < 4; ++p) {
    const FrameMapping& f = frame_[p];
    auto it = f.handle < 0 ? handles_.end() : handles_.find(static_cast<uint16_t>(f.handle));
    mem.SetFramePage(p, it == handles_.end() ? nullptr : it->second.storage.data() + f.page * kEmsPageSize);
  }
}

void EmsDriver::Service(Registers& r) {
  uint8_t status = kOk;
  switch (r.Ah()) {
    case 0x40: break;  // status
    case 0x41: r.bx = kPageFrameSegment; break;
    case 0x42: r.bx = FreePages(); r.dx = totalPages_; break;
    case 0x43: status = Allocate(r.bx, r.dx); break;
    case 0x44: status = Map(r.Al(), r.dx, r.bx); break;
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
        FarPtr entry = FarPtr{r.si, r.ds} + i * 4u;
        status = Map(PeekW(entry + 2), r.dx, PeekW(entry));
      }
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
