// The far heap: conventional memory left to the program, handed out in paragraphs. Its size is a
// machine setting, so that tests can run the program out of memory.
#pragma once

#include <cstdint>
#include <map>

#include "pc98/core/memory.h"

class FarHeap {
 public:
  FarHeap(uint32_t start, uint32_t size);

  // A null FarPtr when no free block is large enough.
  FarPtr Allocate(uint32_t bytes);
  void Free(FarPtr block);
  uint32_t LargestFree() const;
  uint32_t BlocksInUse() const { return static_cast<uint32_t>(used_.size()); }

 private:
  std::map<uint32_t, uint32_t> free_;  // linear start -> size
  std::map<uint32_t, uint32_t> used_;
};

