// The floor the picture benchmarks are measured against: copying the same bytes once with memcpy,
// timed in the same run as the figure it is compared with.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

// Seconds for one memcpy of n bytes, from a run of at least a fifth of a second.
inline double CopySeconds(size_t n) {
  using Clock = std::chrono::steady_clock;
  // Copies come in batches, so that reading the clock costs nothing next to a small copy.
  constexpr int kBatch = 64;
  std::vector<uint8_t> from(n, 1), to(n);
  uint64_t copies = 0;
  const Clock::time_point start = Clock::now();
  Clock::duration spent{};
  do {
    for (int k = 0; k < kBatch; ++k) {
      std::memcpy(to.data(), from.data(), n);
      benchmark::DoNotOptimize(to.data());
      benchmark::ClobberMemory();
    }
    copies += kBatch;
    spent = Clock::now() - start;
  } while (spent < std::chrono::milliseconds(200));
  return std::chrono::duration<double>(spent).count() / static_cast<double>(copies);
}
