#include "pc98/core/zeroed_bytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <utility>

ZeroedBytes::ZeroedBytes(size_t size) : size_(size) {
  if (size == 0) return;
  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<uint8_t*>(p);
}

ZeroedBytes::~ZeroedBytes() {
  if (data_) munmap(data_, size_);
}

ZeroedBytes::ZeroedBytes(ZeroedBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

ZeroedBytes& ZeroedBytes::operator=(ZeroedBytes&& other) noexcept {
  if (this != &other) {
    if (data_) munmap(data_, size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

void ZeroedBytes::ZeroFrom(size_t from) {
  if (from >= size_) return;
  // Whole pages go back to the system and read as zero when next touched; the part of the page
  // that holds `from` is cleared by hand.
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  size_t firstWhole = (from + page - 1) / page * page;
  if (firstWhole > size_) firstWhole = size_;
  std::memset(data_ + from, 0, firstWhole - from);
  if (firstWhole < size_) madvise(data_ + firstWhole, size_ - firstWhole, MADV_DONTNEED);
}
