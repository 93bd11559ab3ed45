// The PC-9801-86 board's PCM side: the identification port 0xA460, and the 32 KB FIFO at
// 0xA466-0xA46C that plays its bytes at the programmed rate and interrupts when it runs low.
#pragma once

#include <array>
#include <cstdint>

#include "pc98/sound/audio_line.h"
#include "pc98/core/clock.h"
#include "pc98/core/device_log.h"
#include "pc98/core/interrupts.h"
#include "pc98/core/port_bus.h"

class Pcm86Fifo : public IoDevice {
 public:
  Pcm86Fifo(const Clock& clock, InterruptControllers& controllers, AudioLine& line, int irqLine, uint8_t id)
      : clock_(clock), controllers_(controllers), line_(line), irqLine_(irqLine), id_(id) {}

  uint8_t In(uint16_t offset) override;
  void Out(uint16_t offset, uint8_t value) override;
  // Claims the board's id, volume, control, DAC and data ports at 0xA460.
  void MapPorts(PortBus& ports);

  // Plays the frames due by now. Stops early, returning true, right after it raised its
  // interrupt, so that the handler runs before the FIFO plays on.
  bool Step();

  size_t Level() const { return level_; }
  size_t Threshold() const { return threshold_; }
  bool Playing() const { return control_ & kPlay; }
  SampleRate Rate() const;
  const DeviceLog& Log() const { return log_; }

  static constexpr size_t kSize = 32768;
  // 0xA460's high four bits on this board.
  static constexpr uint8_t kBoardId = 0x40;
  // Offsets from 0xA460.
  static constexpr uint16_t kId = 0, kVolume = 6, kControl = 8, kDac = 0xA, kData = 0xC;

  // 0xA468, FIFO control:
  //   bit 7 play   bit 6 record   bit 5 interrupt enable (and 0xA46A takes the threshold)
  //   bit 4 read: interrupt flag; writing 0 clears it   bit 3 reset: the FIFO is empty and takes
  //   nothing while it is set   bits 2-0 rate
  static constexpr uint8_t kPlay = 0x80, kRecord = 0x40, kInterruptEnable = 0x20, kFlag = 0x10, kReset = 0x08,
                           kRateBits = 0x07;
  // 0xA46A while bit 5 of 0xA468 is clear, the DAC mode: bit 6 8-bit samples, bit 5 left, bit 4
  // right channel.
  static constexpr uint8_t kEightBit = 0x40, kLeft = 0x20, kRight = 0x10;

 private:
  uint8_t Pop();
  void Restart();

  const Clock& clock_;
  InterruptControllers& controllers_;
  AudioLine& line_;
  int irqLine_;
  uint8_t id_;
  DeviceLog log_{"pcm86"};

  std::array<uint8_t, kSize> ring_{};
  size_t head_ = 0, level_ = 0;
  uint8_t control_ = 0, dac_ = 0;
  bool flag_ = false;
  size_t threshold_ = 128;
  uint8_t attenuation_ = 0;
  // Frames played since playing (re)started at startMicros_.
  uint64_t startMicros_ = 0, played_ = 0;
};
