#include "pc98/core/far_heap.h"


namespace {
constexpr uint32_t kParagraph = 16;
uint32_t RoundUp(uint32_t n) { return (n + kParagraph - 1) / kParagraph * kParagraph; }
}  // namespace

FarHeap::FarHeap(uint32_t start, uint32_t size) {
  if (size >= kParagraph) free_[RoundUp(start)] = size / kParagraph * kParagraph;
}

FarPtr FarHeap::Allocate(uint32_t bytes) {
  uint32_t need = RoundUp(bytes ? bytes : 1);
  for (auto it = free_.begin(); it != free_.end(); ++it) {
    if (it->second < need) continue;
    uint32_t start = it->first, size = it->second;
    free_.erase(it);
    if (size > need) free_[start + need] = size - need;
    used_[start] = need;
    return FarPtr::FromLinear(start);
  }
  return {};
}

void FarHeap::Free(FarPtr block) {
  auto it = used_.find(block.Linear());
  if (it == used_.end()) return;
  uint32_t start = it->first, size = it->second;
  used_.erase(it);
  auto next = free_.lower_bound(start);
  if (next != free_.end() && next->first == start + size) {
    size += next->second;
    next = free_.erase(next);
  }
  if (next != free_.begin()) {
    auto prev = std::prev(next);
    if (prev->first + prev->second == start) {
      prev->second += size;
      return;
    }
  }
  free_[start] = size;
}

uint32_t FarHeap::LargestFree() const {
  uint32_t largest = 0;
  for (const auto& [start, size] : free_) largest = std::max(largest, size);
  return largest;
}

