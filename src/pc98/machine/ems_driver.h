// The LIM EMS 4.0 driver behind int 67h: handles of 16 KB pages and a four-page frame at D000.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "pc98/core/interrupts.h"
#include "pc98/core/zeroed_bytes.h"

class EmsDriver {
 public:
  // The driver keeps its pages in the page frame of this memory and answers on its vectors.
  EmsDriver(Memory& memory, Interrupts& interrupts, uint16_t freePages, uint8_t version);

  // Installs the device header with its name and points vector 67h at the driver.
  void Install();
  void Service(Registers& regs);

  uint16_t FreePages() const { return totalPages_ - PagesInUse(); }
  uint16_t HandleCount() const { return static_cast<uint16_t>(handles_.size()); }

  static constexpr uint16_t kDriverSegment = 0x0C00;

 private:
  Memory& memory_;
  Interrupts& interrupts_;
  struct Handle {
    uint16_t pages = 0;
    // The room for every page the driver has is set aside at once, zero until used, so growing
    // never moves the pages.
    ZeroedBytes storage;
  };
  struct FrameMapping {
    int handle = -1;
    uint16_t page = 0;
    friend bool operator==(const FrameMapping&, const FrameMapping&) = default;
  };

  uint16_t PagesInUse() const;
  uint8_t Allocate(uint16_t pages, uint16_t& handle);
  uint8_t Reallocate(uint16_t handle, uint16_t pages);
  uint8_t Deallocate(uint16_t handle);
  uint8_t Map(int physical, uint16_t handle, uint16_t logical);
  void Unmap(int physical);
  // Brings the frame's pages in line with the mapping: each shown page goes back to its logical
  // page, and each physical page then holds the page now mapped there.
  void Remap();
  uint8_t* Storage(const FrameMapping& f);

  uint16_t totalPages_;
  uint8_t version_;
  std::map<uint16_t, Handle> handles_;
  std::array<FrameMapping, 4> frame_{};
  // What each physical page of the frame holds now.
  std::array<FrameMapping, 4> shown_{};
};
