#include "pc98/input/bus_mouse.h"

#include <algorithm>
#include <string>

namespace {

int8_t OneLatch(int count) { return static_cast<int8_t>(std::clamp(count, -128, 127)); }

}  // namespace

void BusMouse::MoveMouse(int dx, int dy) {
  auto add = [](int count, int d) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{count} + d, -kCounterLimit, kCounterLimit));
  };
  countX_ = add(countX_, dx);
  countY_ = add(countY_, dy);
}

void BusMouse::SetMouseButtons(bool left, bool right) {
  left_ = left;
  right_ = right;
}

uint8_t BusMouse::Buttons() const {
  return static_cast<uint8_t>(kUnusedButtonBits | (left_ ? 0 : kLeftUp) | (right_ ? 0 : kRightUp));
}

bool BusMouse::HasNews() const { return countX_ != 0 || countY_ != 0 || Buttons() != reportedButtons_; }

uint64_t BusMouse::NextInterruptMicros() const {
  return InterruptEnabled() && HasNews() ? nextTickMicros_ : UINT64_MAX;
}

void BusMouse::Step() {
  // The interface's ticks that find nothing to report raise nothing, so no program can tell where
  // they fall: the grid waits for news, and the tick that reports it comes as soon as a whole
  // period has passed since the last interrupt. A handler never sees two interrupts closer than
  // the period, and a host that fell behind (a long pause, a slow frame) gets one, not a burst.
  if (!InterruptEnabled() || !HasNews()) return;
  uint64_t now = clock_.NowMicros();
  if (now < nextTickMicros_) return;
  nextTickMicros_ = now + PeriodMicros();
  controllers_.Raise(kIrqLine);
}

uint8_t BusMouse::In(uint16_t offset) {
  switch (offset) {
    case kPortA: {
      bool latched = portC_ & kLatch;
      int8_t x = latched ? latchedX_ : OneLatch(countX_);
      int8_t y = latched ? latchedY_ : OneLatch(countY_);
      uint8_t nibble = 0;
      switch (portC_ & kSelectMask) {
        case 0x00: nibble = static_cast<uint8_t>(x) & 0x0F; break;
        case 0x20: nibble = static_cast<uint8_t>(x) >> 4; break;
        case 0x40: nibble = static_cast<uint8_t>(y) & 0x0F; break;
        default: nibble = static_cast<uint8_t>(y) >> 4; break;
      }
      reportedButtons_ = Buttons();
      return static_cast<uint8_t>(reportedButtons_ | nibble);
    }
    case kPortC: return portC_;
    default: return 0xFF;  // the control and rate ports are write-only
  }
}

void BusMouse::Out(uint16_t offset, uint8_t value) {
  switch (offset) {
    case kPortC: WritePortC(value); break;
    case kControl:
      if (value & kModeWord) {
        if (value != kExpectedMode) log_.Unexpected("mode word " + std::to_string(value));
        // Starting the interface forgets movement made while nobody was listening.
        countX_ = countY_ = 0;
        latchedX_ = latchedY_ = 0;
        configured_ = true;
        portC_ = kInterruptOff;  // so that clearing it below counts as turning the interrupt on
        WritePortC(0);
      } else {
        uint8_t bit = static_cast<uint8_t>(1u << (value >> 1 & 7));
        WritePortC(static_cast<uint8_t>(value & 1 ? portC_ | bit : portC_ & ~bit));
      }
      break;
    case kRate:
      if (value > 3) log_.Unexpected("interrupt rate " + std::to_string(value));
      rate_ = value & 3;
      break;
    default: log_.Unexpected("write to port A"); break;
  }
}

void BusMouse::WritePortC(uint8_t value) {
  uint8_t old = portC_;
  bool wasEnabled = InterruptEnabled();
  portC_ = value;
  if (!(old & kLatch) && (value & kLatch)) {
    latchedX_ = OneLatch(countX_);
    latchedY_ = OneLatch(countY_);
  } else if ((old & kLatch) && !(value & kLatch)) {
    // What a latch could not hold stays in the counters for the next interrupt.
    countX_ -= latchedX_;
    countY_ -= latchedY_;
    latchedX_ = latchedY_ = 0;
  }
  if (!wasEnabled && InterruptEnabled()) nextTickMicros_ = clock_.NowMicros() + PeriodMicros();
}

void BusMouse::MapPorts(PortBus& ports) {
  ports.Map(kPortAAddress, this, kPortA);
  ports.Map(kPortCAddress, this, kPortC);
  ports.Map(kControlAddress, this, kControl);
  ports.Map(kRateAddress, this, kRate);
}
