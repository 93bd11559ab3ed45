#include "pc98/core/interval_timer.h"

#include <algorithm>
#include <string>


// Clock counts are absolute, from machine time 0, so that the counter follows the clock exactly
// however often it is looked at.
uint64_t IntervalTimer::ClockAt(uint64_t micros) const {
  return static_cast<uint64_t>(static_cast<unsigned __int128>(micros) * inputHz_ / 1'000'000);
}

uint64_t IntervalTimer::MicrosAt(uint64_t clock) const {
  const unsigned __int128 scaled = static_cast<unsigned __int128>(clock) * 1'000'000;
  return static_cast<uint64_t>((scaled + inputHz_ - 1) / inputHz_);
}

uint32_t IntervalTimer::DecodeCount(uint16_t written) const {
  uint32_t value = written;
  if (bcd_) {
    value = (written >> 12 & 0xF) * 1000 + (written >> 8 & 0xF) * 100 + (written >> 4 & 0xF) * 10 + (written & 0xF);
  }
  // A count of 0 is the largest: 65536 binary, 10000 in BCD.
  return value == 0 ? Modulus() : value;
}

uint16_t IntervalTimer::EncodeCount(uint32_t value) const {
  value %= Modulus();
  if (!bcd_) return static_cast<uint16_t>(value);
  return static_cast<uint16_t>((value / 1000) << 12 | (value / 100 % 10) << 8 | (value / 10 % 10) << 4 | value % 10);
}

// The output's rising edges: modes 2 and 3 at the end of every period (in mode 3 the output is
// high for the first half, low for the second); mode 0 once at terminal count, N clocks after the
// load; mode 4 once, one clock after its low strobe at terminal count.
uint64_t IntervalTimer::EdgesAt(uint64_t c) const {
  if (!counting_ || c < load_) return edgeBase_;
  switch (mode_) {
    case 2:
    case 3: return edgeBase_ + (c - load_) / n_;
    case 0: return edgeBase_ + (c >= load_ + n_ ? 1 : 0);
    case 4: return edgeBase_ + (c >= load_ + n_ + 1 ? 1 : 0);
    default: return edgeBase_;
  }
}

uint64_t IntervalTimer::NextEdgeAfter(uint64_t c) const {
  if (!counting_) return UINT64_MAX;
  switch (mode_) {
    case 2:
    case 3: {
      const uint64_t from = c < load_ ? 1 : (c - load_) / n_ + 1;
      const uint64_t edge = load_ + from * n_;
      // A count waiting for the end of this period starts the next one.
      return nextPending_ && edge > switchAt_ ? switchAt_ + nextN_ : edge;
    }
    case 0:
    case 4: {
      const uint64_t edge = load_ + n_ + (mode_ == 4 ? 1 : 0);
      return edge > c ? edge : UINT64_MAX;
    }
    default: return UINT64_MAX;
  }
}

// Modes 0 and 4 count down by one and wrap; mode 2 counts N down to 1 and reloads; mode 3 counts
// down by two, twice a period (with an odd N the first half takes one clock more).
uint16_t IntervalTimer::CountAt(uint64_t c) const {
  if (!counting_ || mode_ == 1 || mode_ == 5) return held_;
  if (c < load_) return EncodeCount(n_);
  const uint64_t e = c - load_;
  switch (mode_) {
    case 2: return EncodeCount(static_cast<uint32_t>(n_ - e % n_));
    case 3: {
      const uint64_t p = e % n_;
      const uint64_t firstHalf = (n_ + 1) / 2;
      const uint64_t even = n_ & ~1u;
      const uint64_t done = p < firstHalf ? p : p - firstHalf;
      return EncodeCount(static_cast<uint32_t>((even - 2 * done) % Modulus()));
    }
    default: return EncodeCount(static_cast<uint32_t>((n_ + Modulus() - e % Modulus()) % Modulus()));
  }
}

void IntervalTimer::Sync(uint64_t now) {
  if (nextPending_ && now >= switchAt_) {
    edgeBase_ = EdgesAt(switchAt_);
    load_ = switchAt_;
    n_ = nextN_;
    nextPending_ = false;
  }
  const uint64_t total = EdgesAt(now);
  const uint64_t fresh = total - edgesSeen_;
  edgesSeen_ = total;
  if (fresh == 0) return;
  if (!Deliverable()) {
    // The controller latches a request even while the line is masked or in service; further
    // edges meanwhile are the same request.
    controllers_.Raise(kIrqLine);
    owed_ = 0;
    return;
  }
  owed_ = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{owed_} + fresh, kMaxOwedEdges));
}

bool IntervalTimer::Deliverable() const {
  return !(controllers_.Mask() >> kIrqLine & 1) && !controllers_.InService(kIrqLine);
}

// Edges that came due since the last yield are requested one per yield, so a host that fell
// behind (a long redraw on a slow machine) still delivers every tick the counter made, without a
// burst that would keep the program from its work. Between yields only an edge that has just come
// due is requested; older ones wait for their yields.
void IntervalTimer::Step(bool atYield) {
  const uint32_t owedBefore = owed_;
  Sync(ClockAt(clock_.NowMicros()));
  if (!atYield && owedBefore > 0) return;
  if (owed_ > 0 && Deliverable() && !controllers_.Requested(kIrqLine)) {
    controllers_.Raise(kIrqLine);
    --owed_;
  }
}

uint64_t IntervalTimer::NextInterruptMicros() const {
  if (controllers_.Mask() >> kIrqLine & 1) return kNoDeadline;
  if (owed_ > 0) return clock_.NowMicros();
  const uint64_t edge = NextEdgeAfter(ClockAt(clock_.NowMicros()));
  return edge == UINT64_MAX ? kNoDeadline : MicrosAt(edge);
}

uint8_t IntervalTimer::In(uint16_t offset) {
  if (offset != kCounter0) return 0xFF;  // the control word cannot be read back on the 8253
  Sync(ClockAt(clock_.NowMicros()));
  return ReadCount();
}

void IntervalTimer::Out(uint16_t offset, uint8_t value) {
  Sync(ClockAt(clock_.NowMicros()));
  if (offset == kControl) {
    WriteControl(value);
  } else {
    WriteCount(value);
  }
}

void IntervalTimer::WriteControl(uint8_t value) {
  const uint8_t counter = value >> kSelectShift;
  if (counter != 0) {
    log_.Unexpected(counter == 3 ? "control word with SC=11, not a command on the 8253"
                                 : "control word for counter " + std::to_string(counter));
    return;
  }
  const uint8_t access = value >> kAccessShift & 3;
  if (access == kLatchCommand) {
    // A second latch before the first was read is ignored.
    if (!latched_) {
      latch_ = CountAt(ClockAt(clock_.NowMicros()));
      latched_ = true;
    }
    return;
  }
  // A control word stops the counter and resets its byte order; the output goes high (low in
  // mode 0), which is no rising edge the controller would count.
  held_ = CountAt(ClockAt(clock_.NowMicros()));
  edgeBase_ = edgesSeen_;
  counting_ = false;
  nextPending_ = false;
  access_ = access;
  mode_ = value >> kModeShift & 7;
  if (mode_ > 5) mode_ = static_cast<uint8_t>(mode_ - 4);
  bcd_ = value & kBcd;
  writeHigh_ = readHigh_ = false;
  latched_ = false;
}

void IntervalTimer::WriteCount(uint8_t value) {
  switch (access_) {
    case kLowByte: LoadCount(DecodeCount(value)); break;
    case kHighByte: LoadCount(DecodeCount(static_cast<uint16_t>(value << 8))); break;
    default:
      if (!writeHigh_) {
        lowWritten_ = value;
        writeHigh_ = true;
        // In mode 0 the first byte of a new count stops the counting.
        if (mode_ == 0 && counting_) {
          held_ = CountAt(ClockAt(clock_.NowMicros()));
          edgeBase_ = edgesSeen_;
          counting_ = false;
        }
        return;
      }
      writeHigh_ = false;
      LoadCount(DecodeCount(static_cast<uint16_t>(lowWritten_ | value << 8)));
      break;
  }
}

// The count reaches the counting element on the first input clock after it was written.
void IntervalTimer::LoadCount(uint32_t n) {
  const uint64_t now = ClockAt(clock_.NowMicros());
  if (counting_ && Periodic()) {
    // The end of the period counting now; a count written again before then replaces this one.
    if (!nextPending_) switchAt_ = NextEdgeAfter(now);
    nextPending_ = true;
    nextN_ = n;
    return;
  }
  if (mode_ == 1 || mode_ == 5) {
    // Waits for a gate trigger that never comes.
    held_ = EncodeCount(n);
    return;
  }
  edgeBase_ = edgesSeen_;
  counting_ = true;
  load_ = now + 1;
  n_ = n;
}

uint8_t IntervalTimer::ReadCount() {
  const uint16_t count = latched_ ? latch_ : CountAt(ClockAt(clock_.NowMicros()));
  uint8_t byte = 0;
  switch (access_) {
    case kLowByte: byte = static_cast<uint8_t>(count); latched_ = false; break;
    case kHighByte: byte = static_cast<uint8_t>(count >> 8); latched_ = false; break;
    default:
      byte = static_cast<uint8_t>(readHigh_ ? count >> 8 : count);
      if (readHigh_) latched_ = false;
      readHigh_ = !readHigh_;
      break;
  }
  return byte;
}

void IntervalTimer::MapPorts(PortBus& ports) {
  ports.Map(kCounter0Address, this, kCounter0);
  ports.Map(kControlAddress, this, kControl);
}
