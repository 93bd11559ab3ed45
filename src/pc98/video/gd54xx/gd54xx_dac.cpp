#include "pc98/video/gd54xx/gd54xx_dac.h"

namespace {
constexpr uint8_t kComponentBits = 0x3F;
}

void Gd54xxDac::WriteIndex(uint8_t index) {
  maskReads_ = 0;
  writeIndex_ = index;
  writeComponent_ = 0;
}

void Gd54xxDac::ReadIndex(uint8_t index) {
  maskReads_ = 0;
  readIndex_ = index;
  readComponent_ = 0;
}

void Gd54xxDac::WriteData(uint8_t value) {
  maskReads_ = 0;
  const uint8_t component = value & kComponentBits;
  uint8_t& entry = entries_[writeIndex_][writeComponent_];
  if (entry != component) entry = component, ++changes_;
  if (++writeComponent_ == 3) writeComponent_ = 0, ++writeIndex_;
}

uint8_t Gd54xxDac::ReadData() {
  maskReads_ = 0;
  uint8_t value = entries_[readIndex_][readComponent_];
  if (++readComponent_ == 3) readComponent_ = 0, ++readIndex_;
  return value;
}

uint8_t Gd54xxDac::ReadPixelMask() {
  if (maskReads_ >= kReadsToHidden) {
    maskReads_ = 0;
    return hidden_;
  }
  ++maskReads_;
  return pixelMask_;
}

void Gd54xxDac::WritePixelMask(uint8_t value) {
  if (maskReads_ >= kReadsToHidden) hidden_ = value;
  else if (pixelMask_ != value) pixelMask_ = value, ++changes_;
  maskReads_ = 0;
}
