// A vertical-retrace signal for status ports, derived from machine time.
#pragma once

#include <cstdint>

#include "pc98/core/clock.h"

// On for the first pulseMicros of every frame. Each query also counts as a little time of its own
// (a port read takes about a microsecond on the real machine), so a loop that polls a status port
// without reaching a yield point still sees the signal change, with the virtual clock too.
class RetraceTimer {
 public:
  RetraceTimer(const Clock& clock, uint32_t frameMicros, uint32_t pulseMicros)
      : clock_(clock), frameMicros_(frameMicros), pulseMicros_(pulseMicros) {}

  bool InRetrace() {
    polledMicros_ += kPollMicros;
    return (clock_.NowMicros() + polledMicros_) % frameMicros_ < pulseMicros_;
  }

 private:
  static constexpr uint64_t kPollMicros = 1;

  const Clock& clock_;
  uint32_t frameMicros_;
  uint32_t pulseMicros_;
  uint64_t polledMicros_ = 0;
};
