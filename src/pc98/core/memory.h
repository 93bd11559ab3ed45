// The 1 MB real-mode address space: conventional RAM with the vector table and the system work
// area, the EMS page frame, and device windows such as the one at segment E000.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A real-mode far address.
struct FarPtr {
  uint16_t off = 0;
  uint16_t seg = 0;
  constexpr uint32_t Linear() const { return (static_cast<uint32_t>(seg) << 4) + off; }
  constexpr bool IsNull() const { return off == 0 && seg == 0; }
  static constexpr FarPtr FromLinear(uint32_t linear) {
    return {static_cast<uint16_t>(linear & 0xF), static_cast<uint16_t>(linear >> 4)};
  }
  // The address n bytes further on, normalised.
  constexpr FarPtr operator+(uint32_t n) const { return FromLinear(Linear() + n); }
  friend constexpr bool operator==(FarPtr, FarPtr) = default;
};

// Memory that is not plain RAM: it answers each access itself.
class MemoryDevice {
 public:
  virtual ~MemoryDevice() = default;
  virtual uint8_t Read(uint32_t offset) = 0;
  virtual void Write(uint32_t offset, uint8_t value) = 0;
  // Bulk accesses stay inside one mapping; devices override them where speed matters.
  virtual void ReadBlock(uint32_t offset, uint8_t* dst, size_t n);
  virtual void WriteBlock(uint32_t offset, const uint8_t* src, size_t n);
  virtual void Fill(uint32_t offset, uint8_t value, size_t n);
};

// System work area bytes the program reads.
constexpr uint32_t kClockFamilyByte = 0x0501;    // bit 7: 8 MHz family
constexpr uint32_t kGraphicsStateByte = 0x054C;  // bit 7: the PC-98's graphics display is on

constexpr uint32_t kConventionalEnd = 0xA0000;
constexpr uint16_t kPageFrameSegment = 0xD000;
constexpr uint32_t kEmsPageSize = 16384;

class Memory {
 public:
  Memory();

  // Maps a device over [linear, linear + size); later mappings of the same range replace it.
  void MapDevice(uint32_t linear, uint32_t size, MemoryDevice* device);
  void UnmapDevice(MemoryDevice* device);

  // The 16 KB of physical page 0..3 of the EMS page frame, which the EMS driver fills with the
  // logical page it maps there. A page not shown reads 0xFF and takes no writes.
  uint8_t* FramePage(int physical) { return frame_.data() + physical * kEmsPageSize; }
  void ShowFramePage(int physical, bool shown) { frameShown_[physical] = shown; }

  uint8_t Read8(uint32_t linear);
  void Write8(uint32_t linear, uint8_t value);
  void Read(uint32_t linear, void* dst, size_t n);
  void Write(uint32_t linear, const void* src, size_t n);
  void Fill(uint32_t linear, uint8_t value, size_t n);

  // Direct access to RAM (conventional memory, or a shown frame page); nullptr for device memory.
  // The frame is one host array, as it is one range of addresses: each of its physical pages
  // holds whatever logical page is mapped there, so a pointer that runs past a page's end meets
  // the next physical page, not the next logical one.
  uint8_t* Host(uint32_t linear);

 private:
  struct Mapping {
    uint32_t start, size;
    MemoryDevice* device;
  };
  const Mapping* FindDevice(uint32_t linear) const;
  // Calls fn(hostPointerOrNull, device, deviceOffset, length) for each piece of a range.
  template <typename Fn>
  void ForEachPiece(uint32_t linear, size_t n, Fn fn);

  std::vector<uint8_t> conventional_;
  std::vector<uint8_t> frame_;
  std::array<bool, 4> frameShown_{};
  std::vector<Mapping> devices_;
};

