#include "pc98/core/clock.h"

#include <chrono>

uint64_t Clock::HostMicros() {
  static const auto start = std::chrono::steady_clock::now();
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
}
