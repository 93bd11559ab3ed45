// A large block of memory that starts out zero without being written: the operating system hands
// out zeroed pages as they are first touched, so a machine starts at once and only the memory the
// program uses is resident.
#pragma once

#include <cstddef>
#include <cstdint>

class ZeroedBytes {
 public:
  explicit ZeroedBytes(size_t size = 0);
  ~ZeroedBytes();
  ZeroedBytes(ZeroedBytes&& other) noexcept;
  ZeroedBytes& operator=(ZeroedBytes&& other) noexcept;
  ZeroedBytes(const ZeroedBytes&) = delete;
  ZeroedBytes& operator=(const ZeroedBytes&) = delete;

  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  uint8_t& operator[](size_t i) { return data_[i]; }
  uint8_t operator[](size_t i) const { return data_[i]; }

  // Makes [from, size()) zero again and gives its pages back.
  void ZeroFrom(size_t from);

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};
