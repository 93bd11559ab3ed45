#include "pc98/sound/pcm86_fifo.h"

#include <cstdio>
#include <string>

namespace {

// 0xA466, volume: bits 7-5 choose the attenuator, bits 3-0 its attenuation (0 loudest, 15
// silent); 5 is the PCM's.
constexpr uint8_t kVolumeSelect = 0xE0, kPcmVolume = 0xA0, kAttenuation = 0x0F;

// Rates 44.1 kHz times 32, 24, 16, 12, 8, 6, 4 or 3 thirty-seconds.
constexpr uint32_t kRateTimes32[8] = {32, 24, 16, 12, 8, 6, 4, 3};

std::string Hex(const char* what, unsigned value) {
  char text[48];
  std::snprintf(text, sizeof text, "%s %02X", what, value);
  return text;
}

}  // namespace

SampleRate Pcm86Fifo::Rate() const { return {44100 * kRateTimes32[control_ & kRateBits], 32}; }

uint8_t Pcm86Fifo::In(uint16_t offset) {
  switch (offset) {
    case kId: return id_;
    case kControl: return static_cast<uint8_t>((control_ & ~kFlag) | (flag_ ? kFlag : 0));
    case kDac: return dac_;
    default: log_.Unexpected(Hex("read of port A4", 0x60 + offset)); return 0xFF;
  }
}

void Pcm86Fifo::Out(uint16_t offset, uint8_t value) {
  switch (offset) {
    case kVolume:
      if ((value & kVolumeSelect) == kPcmVolume) attenuation_ = value & kAttenuation;
      else log_.Unexpected(Hex("volume setting", value));
      break;
    case kControl: {
      uint8_t old = control_;
      control_ = value;
      if (value & kReset) head_ = level_ = 0;
      if (!(value & kFlag)) flag_ = false;
      if (value & kRecord) log_.Unexpected("recording");
      bool wasPlaying = old & kPlay, playing = value & kPlay;
      if (playing && (!wasPlaying || (old ^ value) & kRateBits)) Restart();
      if (wasPlaying && !playing) line_.Stop();
      break;
    }
    case kDac:
      if (control_ & kInterruptEnable) {
        threshold_ = (value + 1u) * 128u;
      } else {
        dac_ = value;
        if (!(value & (kLeft | kRight))) log_.Unexpected("DAC mode with no channel");
      }
      break;
    case kData:
      if (control_ & kReset) {
        // The FIFO stays empty for as long as the reset bit is held.
        log_.Unexpected("write to the FIFO held in reset");
        return;
      }
      if (level_ == kSize) {
        // A full FIFO takes nothing more.
        log_.Unexpected("write to a full FIFO");
        return;
      }
      ring_[(head_ + level_++) % kSize] = value;
      break;
    default: log_.Unexpected(Hex("write to port A4", 0x60 + offset)); break;
  }
}

void Pcm86Fifo::Restart() {
  startMicros_ = clock_.NowMicros();
  played_ = 0;
  line_.Start(startMicros_, Rate());
}

uint8_t Pcm86Fifo::Pop() {
  uint8_t byte = ring_[head_];
  head_ = (head_ + 1) % kSize;
  --level_;
  return byte;
}

bool Pcm86Fifo::Step() {
  if (!Playing()) return false;
  const SampleRate rate = Rate();
  const uint64_t due = (clock_.NowMicros() - startMicros_) * rate.num / (uint64_t{rate.den} * 1'000'000);
  const bool eightBit = dac_ & kEightBit, left = dac_ & kLeft, right = dac_ & kRight;
  const size_t bytesPerSample = eightBit ? 1 : 2;
  const size_t bytesPerFrame = bytesPerSample * ((left ? 1 : 0) + (right ? 1 : 0));
  const int32_t gain = 15 - attenuation_;
  auto sample = [&]() -> int32_t {
    int32_t s;
    if (eightBit) {
      s = static_cast<int8_t>(Pop()) * 256;
    } else {
      // High byte first.
      uint8_t high = Pop();
      s = static_cast<int16_t>(high << 8 | Pop());
    }
    return s * gain / 15;
  };
  while (played_ < due) {
    ++played_;
    int32_t l = 0, r = 0;
    // An empty FIFO plays silence and takes nothing it was given later for this moment.
    if (bytesPerFrame && level_ >= bytesPerFrame) {
      if (left) l = sample();
      if (right) r = sample();
    }
    line_.Push(static_cast<int16_t>(l), static_cast<int16_t>(r));
    if ((control_ & kInterruptEnable) && !flag_ && level_ <= threshold_) {
      flag_ = true;
      controllers_.Raise(irqLine_);
      return true;
    }
  }
  return false;
}

void Pcm86Fifo::MapPorts(PortBus& ports) {
  constexpr uint16_t kIdAddress = 0xA460;
  for (uint16_t offset : {kId, kVolume, kControl, kDac, kData}) ports.Map(static_cast<uint16_t>(kIdAddress + offset), this, offset);
}
