#include "pc98/sound/cs4231.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Indirect registers.
constexpr uint8_t kLeftOutput = 6, kRightOutput = 7, kFormat = 8, kInterface = 9, kPinControl = 10, kErrorStatus = 11,
                  kModeId = 12, kUpperCount = 14, kLowerCount = 15, kFeature1 = 16, kFeature2 = 17,
                  kFeatureStatus = 24, kVersion = 25;
// I6/I7 output control: bit 7 mute, bits 5-0 attenuation in 1.5 dB steps.
constexpr uint8_t kMute = 0x80, kAttenuation = 0x3F;
// I8 clock and data format: bits 7-5 format (000 8-bit unsigned, 010 16-bit signed little-endian,
// 110 16-bit signed big-endian; the others companded or ADPCM), bit 4 stereo, bits 3-1 the clock
// divisor, bit 0 the crystal (0: 24.576 MHz, 1: 16.9344 MHz).
constexpr uint8_t kFormatBits = 0xE0, kLinear8 = 0x00, kLinear16 = 0x40, kLinear16Big = 0xC0, kStereo = 0x10;
constexpr uint32_t kDivisors[8] = {3072, 1536, 896, 768, 448, 384, 512, 2560};
constexpr uint32_t kCrystals[2] = {24'576'000, 16'934'400};
// I9 interface configuration: bit 0 playback enable, bit 1 capture enable, bit 2 single DMA
// channel, bits 4-3 calibration, bits 7-6 programmed I/O. Only PEN and CEN change without MCE.
constexpr uint8_t kPlaybackEnable = 0x01, kCaptureEnable = 0x02, kAnyTime = kPlaybackEnable | kCaptureEnable;
// I10 pin control: bit 1 interrupt enable.
constexpr uint8_t kInterruptEnable = 0x02;
// I12 mode and ID: bit 7 reads 1, bit 6 MODE2, bits 3-0 the codec's ID.
constexpr uint8_t kModeIdFixed = 0x8A, kMode2 = 0x40;
// I16: bit 0 DACZ, an underrun plays the centre of the scale rather than the last sample.
constexpr uint8_t kDacZero = 0x01;
// I24: bit 4 playback interrupt, bit 0 playback underrun. R2: bit 4 sample error, bit 0 INT.
constexpr uint8_t kPlaybackInterrupt = 0x10, kPlaybackUnderrun = 0x01, kSampleError = 0x10, kIntBit = 0x01;
// A new clock takes the codec a few status reads to lock to; it answers 0x80 meanwhile.
constexpr int kInitReads = 3;

std::string Hex(const char* what, unsigned value) {
  char text[48];
  std::snprintf(text, sizeof text, "%s %02X", what, value);
  return text;
}

int32_t Gain(uint8_t control) {
  if (control & kMute) return 0;
  static const auto table = [] {
    std::array<int32_t, 64> g{};
    for (int a = 0; a < 64; ++a) g[a] = static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, -1.5 * a / 20.0)));
    return g;
  }();
  return table[control & kAttenuation];
}

}  // namespace

Cs4231::Cs4231(const Clock& clock, InterruptControllers& controllers, Dma8237& dma, AudioLine& line,
               const WssConfig& config)
    : clock_(clock), controllers_(controllers), dma_(dma), line_(line), config_(config) {
  // Power-up: outputs muted, mode 1, autocalibration on, MCE set.
  regs_[kLeftOutput] = regs_[kRightOutput] = kMute;
  regs_[kInterface] = 0x08;
  regs_[kModeId] = kModeIdFixed;
  regs_[kVersion] = 0xA0;
}

SampleRate Cs4231::Rate() const {
  uint8_t f = regs_[kFormat];
  return {kCrystals[f & 1], kDivisors[f >> 1 & 7]};
}

bool Cs4231::Playing() const { return (regs_[kInterface] & kPlaybackEnable) && !modeChange_ && initReads_ == 0; }

bool Cs4231::Requesting(int channel) const {
  return Playing() && config_.DmaChannel() == channel && !(transferHold_ && interrupt_);
}

uint8_t Cs4231::In(uint16_t offset) {
  switch (offset) {
    case kIndex:
      if (initReads_ > 0) {
        if (--initReads_ == 0) Follow();
        return kInit;
      }
      return static_cast<uint8_t>((modeChange_ ? kModeChange : 0) | (transferHold_ ? kTransferHold : 0) | index_);
    case kData:
      if (initReads_ > 0) return kInit;
      if (index_ == kModeId) return static_cast<uint8_t>(kModeIdFixed | (regs_[kModeId] & kMode2));
      return regs_[index_];
    case kStatus: return static_cast<uint8_t>((interrupt_ ? kIntBit : 0) | (sampleError_ ? kSampleError : 0));
    default: log_.Unexpected("read of the programmed-I/O port"); return 0;
  }
}

void Cs4231::Out(uint16_t offset, uint8_t value) {
  if (initReads_ > 0) {
    // While it locks to a new clock the codec answers nothing.
    log_.Unexpected("write during initialisation");
    return;
  }
  switch (offset) {
    case kIndex:
      index_ = value & kIndexBits;
      if (!(regs_[kModeId] & kMode2) && index_ > 15) log_.Unexpected("register index above 15 in mode 1");
      transferHold_ = value & kTransferHold;
      SetModeChange(value & kModeChange);
      break;
    case kData: WriteRegister(index_, value); break;
    case kStatus:
      // Any write clears the interrupt and the flags behind it.
      interrupt_ = false;
      sampleError_ = false;
      regs_[kFeatureStatus] = 0;
      break;
    default: log_.Unexpected("write to the programmed-I/O port"); break;
  }
}

void Cs4231::SetModeChange(bool on) {
  modeChange_ = on;
  Follow();
}

void Cs4231::WriteRegister(uint8_t index, uint8_t value) {
  switch (index) {
    case kFormat:
      if (!modeChange_) {
        log_.Unexpected("format written without mode change");
        return;
      }
      if ((value ^ regs_[kFormat]) & 0x0F) initReads_ = kInitReads;
      if ((value & kFormatBits) != kLinear8 && (value & kFormatBits) != kLinear16 && (value & kFormatBits) != kLinear16Big)
        log_.Unexpected(Hex("companded or ADPCM format", value));
      regs_[kFormat] = value;
      break;
    case kInterface: {
      uint8_t keep = modeChange_ ? 0 : static_cast<uint8_t>(~kAnyTime);
      if (!modeChange_ && ((value ^ regs_[kInterface]) & keep)) log_.Unexpected("interface set without mode change");
      if (value & kCaptureEnable) log_.Unexpected("capture");
      regs_[kInterface] = static_cast<uint8_t>((regs_[kInterface] & keep) | (value & ~keep));
      Follow();
      break;
    }
    case kModeId: regs_[kModeId] = value & kMode2; break;
    case kLowerCount:
      regs_[kLowerCount] = value;
      currentCount_ = static_cast<uint16_t>(regs_[kUpperCount] << 8 | value);
      break;
    case kErrorStatus:
    case kVersion: log_.Unexpected(Hex("write to read-only register", index)); break;
    case kFeatureStatus: regs_[kFeatureStatus] &= value; break;
    case kLeftOutput:
    case kRightOutput:
    case kPinControl:
    case kUpperCount:
    case kFeature1:
    case kFeature2: regs_[index] = value; break;
    default:
      log_.Unexpected(Hex("write to register", index));
      regs_[index] = value;
      break;
  }
}

// Playback runs while PEN is set outside mode change; each start counts time afresh.
void Cs4231::Follow() {
  bool playing = Playing();
  if (playing == playing_) return;
  playing_ = playing;
  if (playing) {
    startMicros_ = clock_.NowMicros();
    played_ = 0;
    lastLeft_ = lastRight_ = 0;
    line_.Start(startMicros_, Rate());
  } else {
    line_.Stop();
  }
}

bool Cs4231::Fetch(uint8_t* bytes, int n) {
  int channel = config_.DmaChannel();
  if (channel < 0 || !Requesting(channel)) return false;
  for (int i = 0; i < n; ++i)
    if (!dma_.ReadByte(channel, bytes[i])) return false;
  return true;
}

bool Cs4231::Step() {
  if (!playing_) return false;
  const SampleRate rate = Rate();
  const uint64_t due = (clock_.NowMicros() - startMicros_) * rate.num / (uint64_t{rate.den} * 1'000'000);
  const uint8_t format = regs_[kFormat] & kFormatBits;
  const bool stereo = regs_[kFormat] & kStereo;
  const bool wide = format == kLinear16 || format == kLinear16Big;
  const int bytesPerSample = wide ? 2 : 1, channels = stereo ? 2 : 1;
  const int32_t gainLeft = Gain(regs_[kLeftOutput]), gainRight = Gain(regs_[kRightOutput]);
  auto decode = [&](const uint8_t* b) -> int32_t {
    switch (format) {
      case kLinear8: return (b[0] - 128) * 256;
      case kLinear16: return static_cast<int16_t>(b[1] << 8 | b[0]);
      case kLinear16Big: return static_cast<int16_t>(b[0] << 8 | b[1]);
      default: return 0;
    }
  };
  while (played_ < due) {
    ++played_;
    uint8_t bytes[4];
    if (Fetch(bytes, bytesPerSample * channels)) {
      lastLeft_ = decode(bytes);
      lastRight_ = stereo ? decode(bytes + bytesPerSample) : lastLeft_;
    } else {
      regs_[kFeatureStatus] |= kPlaybackUnderrun;
      sampleError_ = true;
      if (regs_[kFeature1] & kDacZero) lastLeft_ = lastRight_ = 0;
      line_.Push(static_cast<int16_t>(lastLeft_ * gainLeft >> 16), static_cast<int16_t>(lastRight_ * gainRight >> 16));
      continue;
    }
    line_.Push(static_cast<int16_t>(lastLeft_ * gainLeft >> 16), static_cast<int16_t>(lastRight_ * gainRight >> 16));
    // The count runs over samples taken: after base + 1 of them the codec interrupts and reloads.
    if (currentCount_-- == 0) {
      currentCount_ = static_cast<uint16_t>(regs_[kUpperCount] << 8 | regs_[kLowerCount]);
      regs_[kFeatureStatus] |= kPlaybackInterrupt;
      interrupt_ = true;
      int line = config_.IrqLine();
      if ((regs_[kPinControl] & kInterruptEnable) && line >= 0) {
        controllers_.Raise(line);
        return true;
      }
    }
  }
  return false;
}

void Cs4231::MapPorts(PortBus& ports) { ports.MapRange(0xF44, 4, this); }
