// The CL-GD54xx display memory and the processor's 32 KB banked window onto it at segment E000.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc98/core/memory.h"
#include "pc98/core/zeroed_bytes.h"

// 1, 2 or 4 MB. Addresses beyond the fitted memory read 0xFF and take no writes, which is how a
// board with less memory answers the program's memory-size test. So do addresses beyond the part
// the chip is set to address (SR0F), though the memory is fitted.
//
// The memory also keeps change marks for whoever shows it: every write stamps the kMarkBytes
// pieces it touches with the current stamp, so the monitor's viewer finds the lines that changed
// since it last looked without comparing pictures.
class Gd54xxVram {
 public:
  explicit Gd54xxVram(uint8_t megabytes)
      : bytes_(static_cast<size_t>(megabytes) << 20),
        marks_(bytes_.size() / kMarkBytes, 0),
        reachable_(static_cast<uint32_t>(bytes_.size())) {}

  // The fitted memory.
  uint32_t Size() const { return static_cast<uint32_t>(bytes_.size()); }
  // How much of it the chip addresses; the rest answers as if it were not fitted.
  void SetAddressed(uint32_t bytes) { reachable_ = std::min<uint32_t>(bytes, Size()); }
  uint32_t Addressed() const { return reachable_; }
  uint8_t Read(uint32_t address) const { return address < reachable_ ? bytes_[address] : 0xFF; }
  void Write(uint32_t address, uint8_t value) {
    if (address >= reachable_) return;
    bytes_[address] = value;
    marks_[address / kMarkBytes] = lastWrite_ = stamp_;
  }
  void ReadBlock(uint32_t address, uint8_t* dst, size_t n) const;
  void WriteBlock(uint32_t address, const uint8_t* src, size_t n);
  void Fill(uint32_t address, uint8_t value, size_t n);

  // A look at the memory: the stamp to compare later marks with. Writes from now on are newer.
  uint64_t Look() {
    if (lastWrite_ == stamp_) ++stamp_;
    return stamp_ - 1;
  }
  // Whether anything, or anything in [address, address + n), was written after the look that
  // returned `look`.
  bool WrittenSince(uint64_t look) const { return lastWrite_ > look; }
  bool WrittenSince(uint64_t look, uint32_t address, size_t n) const;

  static constexpr uint32_t kMarkBytes = 64;

 private:
  // How many of n bytes from address lie inside the fitted memory.
  size_t Inside(uint32_t address, size_t n) const;
  void Mark(uint32_t address, size_t n);

  ZeroedBytes bytes_;
  std::vector<uint64_t> marks_;
  // Writes are stamped stamp_; every look that follows a write moves it on.
  uint64_t stamp_ = 1;
  uint64_t lastWrite_ = 0;
  uint32_t reachable_;
};

class Gd54xx;

// Window offsets 0x0000-0x7FFF. The bank registers count in 16 KB units when GR0B bit 5 is set,
// 4 KB otherwise, and decode the bits that reach the chip's largest memory (2 MB, 4 MB on the
// CL-GD5434 and CL-GD5436): GR09 bit 7 does nothing in 16 KB units on a CL-GD5428. With GR0B bit 0 set (dual banks) offsets 0x0000-0x3FFF go through GR09 and
// 0x4000-0x7FFF through GR0A; with it clear GR09 maps the whole window. The window answers only
// while the board's RAM is enabled (miscellaneous output bit 1) and the chip is awake; otherwise
// it reads 0xFF like an empty bus.
class Gd54xxWindow : public MemoryDevice {
 public:
  static constexpr uint32_t kSize = 0x8000;

  explicit Gd54xxWindow(Gd54xx& chip) : chip_(chip) {}

  // The display-memory address behind a window offset.
  uint32_t Address(uint32_t offset) const;
  bool Answers() const;

  uint8_t Read(uint32_t offset) override;
  void Write(uint32_t offset, uint8_t value) override;
  void ReadBlock(uint32_t offset, uint8_t* dst, size_t n) override;
  void WriteBlock(uint32_t offset, const uint8_t* src, size_t n) override;
  void Fill(uint32_t offset, uint8_t value, size_t n) override;

 private:
  // Calls fn(vramAddress, bufferIndex, length) for the pieces of [offset, offset + n) that each
  // lie behind one bank register.
  template <typename Fn>
  void ForEachPiece(uint32_t offset, size_t n, Fn fn) const;

  Gd54xx& chip_;
};
