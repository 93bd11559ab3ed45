#include "pc98/core/memory.h"

#include <algorithm>
#include <cstring>


void MemoryDevice::ReadBlock(uint32_t offset, uint8_t* dst, size_t n) {
  for (size_t i = 0; i < n; ++i) dst[i] = Read(offset + static_cast<uint32_t>(i));
}

void MemoryDevice::WriteBlock(uint32_t offset, const uint8_t* src, size_t n) {
  for (size_t i = 0; i < n; ++i) Write(offset + static_cast<uint32_t>(i), src[i]);
}

void MemoryDevice::Fill(uint32_t offset, uint8_t value, size_t n) {
  for (size_t i = 0; i < n; ++i) Write(offset + static_cast<uint32_t>(i), value);
}

namespace {
constexpr uint32_t kAddressSpace = 0x100000;
constexpr uint32_t kFrameStart = static_cast<uint32_t>(kPageFrameSegment) << 4;
constexpr uint32_t kFrameEnd = kFrameStart + 4 * kEmsPageSize;
}  // namespace

Memory::Memory() : conventional_(kConventionalEnd, 0), frame_(4 * kEmsPageSize, 0xFF) {}

void Memory::MapDevice(uint32_t linear, uint32_t size, MemoryDevice* device) {
  devices_.erase(std::remove_if(devices_.begin(), devices_.end(),
                                [&](const Mapping& m) { return m.start == linear && m.size == size; }),
                 devices_.end());
  devices_.push_back({linear, size, device});
}

void Memory::UnmapDevice(MemoryDevice* device) {
  devices_.erase(std::remove_if(devices_.begin(), devices_.end(),
                                [&](const Mapping& m) { return m.device == device; }),
                 devices_.end());
}

const Memory::Mapping* Memory::FindDevice(uint32_t linear) const {
  for (const Mapping& m : devices_)
    if (linear >= m.start && linear - m.start < m.size) return &m;
  return nullptr;
}

uint8_t* Memory::Host(uint32_t linear) {
  linear &= kAddressSpace - 1;
  if (linear < kConventionalEnd) return conventional_.data() + linear;
  if (linear >= kFrameStart && linear < kFrameEnd) {
    const uint32_t inFrame = linear - kFrameStart;
    return frameShown_[inFrame / kEmsPageSize] ? frame_.data() + inFrame : nullptr;
  }
  return nullptr;
}

template <typename Fn>
void Memory::ForEachPiece(uint32_t linear, size_t n, Fn fn) {
  while (n > 0) {
    linear &= kAddressSpace - 1;
    size_t piece;
    if (linear < kConventionalEnd) {
      piece = std::min<size_t>(n, kConventionalEnd - linear);
      fn(conventional_.data() + linear, nullptr, 0u, piece);
    } else if (linear >= kFrameStart && linear < kFrameEnd) {
      uint32_t inFrame = linear - kFrameStart;
      piece = std::min<size_t>(n, kEmsPageSize - inFrame % kEmsPageSize);
      fn(frameShown_[inFrame / kEmsPageSize] ? frame_.data() + inFrame : nullptr, nullptr, 0u, piece);
    } else if (const Mapping* m = FindDevice(linear)) {
      piece = std::min<size_t>(n, m->start + m->size - linear);
      fn(nullptr, m->device, linear - m->start, piece);
    } else {
      // Nothing answers here: the next mapping, or the end of the space, bounds the piece.
      uint32_t next = kAddressSpace;
      if (linear < kFrameStart) next = kFrameStart;
      for (const Mapping& d : devices_)
        if (d.start > linear) next = std::min(next, d.start);
      piece = std::min<size_t>(n, next - linear);
      fn(nullptr, nullptr, 0u, piece);
    }
    linear += static_cast<uint32_t>(piece);
    n -= piece;
  }
}

uint8_t Memory::Read8(uint32_t linear) {
  uint8_t value;
  Read(linear, &value, 1);
  return value;
}

void Memory::Write8(uint32_t linear, uint8_t value) { Write(linear, &value, 1); }

void Memory::Read(uint32_t linear, void* dst, size_t n) {
  auto* out = static_cast<uint8_t*>(dst);
  ForEachPiece(linear, n, [&](uint8_t* host, MemoryDevice* dev, uint32_t off, size_t len) {
    if (host) std::memcpy(out, host, len);
    else if (dev) dev->ReadBlock(off, out, len);
    else std::memset(out, 0xFF, len);
    out += len;
  });
}

void Memory::Write(uint32_t linear, const void* src, size_t n) {
  auto* in = static_cast<const uint8_t*>(src);
  ForEachPiece(linear, n, [&](uint8_t* host, MemoryDevice* dev, uint32_t off, size_t len) {
    if (host) std::memcpy(host, in, len);
    else if (dev) dev->WriteBlock(off, in, len);
    in += len;
  });
}

void Memory::Fill(uint32_t linear, uint8_t value, size_t n) {
  ForEachPiece(linear, n, [&](uint8_t* host, MemoryDevice* dev, uint32_t off, size_t len) {
    if (host) std::memset(host, value, len);
    else if (dev) dev->Fill(off, value, len);
  });
}

