// The WSS board's CS4231-family codec: index, data and status ports at 0xF44-0xF46, its indirect
// registers, and playback fed by the system DMA controller at the programmed rate and format.
#pragma once

#include <array>
#include <cstdint>

#include "pc98/sound/audio_line.h"
#include "pc98/core/clock.h"
#include "pc98/core/device_log.h"
#include "pc98/core/dma8237.h"
#include "pc98/core/interrupts.h"
#include "pc98/core/port_bus.h"
#include "pc98/sound/wss_config.h"

class Cs4231 : public IoDevice {
 public:
  Cs4231(const Clock& clock, InterruptControllers& controllers, Dma8237& dma, AudioLine& line, const WssConfig& config);

  uint8_t In(uint16_t offset) override;
  void Out(uint16_t offset, uint8_t value) override;
  // Claims the codec's four ports at 0xF44.
  void MapPorts(PortBus& ports);

  // Plays the frames due by now, taking their bytes from the DMA channel. Stops early, returning
  // true, right after it raised its interrupt, so that the handler runs before playback goes on.
  bool Step();

  // The codec asks the DMA controller for bytes on its channel now.
  bool Requesting(int channel) const;
  bool Playing() const;
  bool InterruptPending() const { return interrupt_; }
  uint8_t Register(int index) const { return regs_[index]; }
  uint16_t CurrentCount() const { return currentCount_; }
  SampleRate Rate() const;
  const DeviceLog& Log() const { return log_; }

  // Offsets from 0xF44: R0 index, R1 data, R2 status, R3 programmed-I/O data.
  static constexpr uint16_t kIndex = 0, kData = 1, kStatus = 2, kPio = 3;
  // R0: bit 7 INIT (read), bit 6 MCE mode change enable, bit 5 TRD transfer request disable,
  // bits 4-0 the register index.
  static constexpr uint8_t kInit = 0x80, kModeChange = 0x40, kTransferHold = 0x20, kIndexBits = 0x1F;

 private:
  void WriteRegister(uint8_t index, uint8_t value);
  void SetModeChange(bool on);
  void Follow();
  // One frame's bytes from the DMA; false on an underrun.
  bool Fetch(uint8_t* bytes, int n);

  const Clock& clock_;
  InterruptControllers& controllers_;
  Dma8237& dma_;
  AudioLine& line_;
  const WssConfig& config_;
  DeviceLog log_{"cs4231"};

  std::array<uint8_t, 32> regs_{};
  uint8_t index_ = 0;
  bool modeChange_ = true, transferHold_ = false, interrupt_ = false, sampleError_ = false;
  int initReads_ = 0;
  uint16_t currentCount_ = 0;
  bool playing_ = false;
  uint64_t startMicros_ = 0, played_ = 0;
  int32_t lastLeft_ = 0, lastRight_ = 0;
};
