// Machine time: a virtual clock that advances a fixed quantum at every yield point (headless runs,
// tests), or the host's real clock (interactive runs).
#pragma once

#include <cstdint>

// A machine time that never comes: no deadline.
constexpr uint64_t kNoDeadline = UINT64_MAX;

class Clock {
 public:
  explicit Clock(bool virtualTime = true) : virtual_(virtualTime) {}

  uint64_t NowMicros() const { return virtual_ ? virtualMicros_ : HostMicros(); }
  // Called at every yield point; moves virtual time on by one quantum.
  void Tick() {
    if (virtual_) virtualMicros_ += quantumMicros;
  }
  void Advance(uint64_t micros) { virtualMicros_ += micros; }
  bool IsVirtual() const { return virtual_; }

  uint64_t quantumMicros = 100;

 private:
  static uint64_t HostMicros();

  bool virtual_;
  uint64_t virtualMicros_ = 0;
};
