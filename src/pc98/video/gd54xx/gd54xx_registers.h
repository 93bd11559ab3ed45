// The CL-GD54xx chip as the program reaches it through its ports: the sequencer (SR), CRT
// controller (CR), graphics controller (GR) and attribute controller (AR) register files behind
// their index/data ports, the miscellaneous output, the status registers, and the DAC.
#pragma once

#include <array>
#include <cstdint>

#include "pc98/core/clock.h"
#include "pc98/core/device_log.h"
#include "pc98/video/gd54xx/gd54xx_blitter.h"
#include "pc98/video/gd54xx/gd54xx_crtc.h"
#include "pc98/video/gd54xx/gd54xx_dac.h"
#include "pc98/video/gd54xx/gd54xx_vram.h"
#include "pc98/core/port_bus.h"
#include "pc98/core/retrace_timer.h"

// Port offsets are the VGA port numbers less 0x3C0; a board decides where each one appears on
// the PC-98's bus.
class Gd54xx : public IoDevice {
 public:
  static constexpr uint16_t kAttribute = 0x00;      // 3C0 AR index, then value (write); index (read)
  static constexpr uint16_t kAttributeRead = 0x01;  // 3C1 AR value
  static constexpr uint16_t kMiscWrite = 0x02;      // 3C2 miscellaneous output (write), input status 0 (read)
  static constexpr uint16_t kSeqIndex = 0x04, kSeqData = 0x05;
  static constexpr uint16_t kPixelMask = 0x06;
  static constexpr uint16_t kDacReadIndex = 0x07, kDacWriteIndex = 0x08, kDacData = 0x09;
  static constexpr uint16_t kFeatureRead = 0x0A;    // 3CA
  static constexpr uint16_t kMiscRead = 0x0C;       // 3CC
  static constexpr uint16_t kGcIndex = 0x0E, kGcData = 0x0F;
  static constexpr uint16_t kCrtcIndex = 0x14, kCrtcData = 0x15;
  static constexpr uint16_t kInputStatus1 = 0x1A;   // 3DA input status 1 (read), feature control (write)
  static constexpr uint16_t kPortCount = 0x1B;

  // chip is the part number (0x5426, 0x5428, 0x5430, 0x5434, ...).
  Gd54xx(uint16_t chip, uint8_t vramMegabytes, const Clock& clock);

  uint8_t In(uint16_t offset) override;
  void Out(uint16_t offset, uint8_t value) override;

  // A chip that is not awake (a WAB-EP before its wake-up) reads 0xFF and takes no writes.
  void SetAwake(bool awake) { awake_ = awake; }
  bool Awake() const { return awake_; }

  // Register state as the chip holds it, for the window, the monitor and tests.
  uint8_t SR(uint8_t i) const { return sr_[i & 0x1F]; }
  uint8_t CR(uint8_t i) const;
  uint8_t GR(uint8_t i) const { return gr_[i & 0x3F]; }
  uint8_t AR(uint8_t i) const { return ar_[i & 0x1F]; }
  uint8_t MiscOutput() const { return misc_; }
  // The attribute controller expects a value next (CR24 bit 7).
  bool AttributeExpectsData() const { return attributeData_; }
  // The picture is on: SR07 selects the 256-colour mode, the attribute index has its
  // palette-source bit (0x20) and SR01 does not blank the screen.
  bool PictureOn() const;
  // The most display memory the chip can address: 4 MB on the CL-GD5434 and CL-GD5436, 2 MB on
  // the others.
  uint32_t MaxMemory() const;
  CrtcGeometry Geometry() const { return GeometryFromCrtc(cr_); }

  Gd54xxVram& Vram() { return vram_; }
  const Gd54xxVram& Vram() const { return vram_; }
  Gd54xxDac& Dac() { return dac_; }
  const Gd54xxDac& Dac() const { return dac_; }
  Gd54xxWindow& Window() { return window_; }

 private:
  void WriteSR(uint8_t i, uint8_t value);
  void WriteCR(uint8_t i, uint8_t value);
  void WriteGR(uint8_t i, uint8_t value);
  void WriteAttribute(uint8_t value);
  void Unexpected(const char* what, uint16_t offset, int value = -1);

  uint8_t chipId_;
  std::array<uint8_t, 32> sr_{};
  std::array<uint8_t, 64> cr_{};
  std::array<uint8_t, 64> gr_{};
  std::array<uint8_t, 32> ar_{};
  uint8_t srIndex_ = 0, crIndex_ = 0, grIndex_ = 0, arIndex_ = 0;
  bool attributeData_ = false;
  uint8_t misc_;
  uint8_t feature_ = 0;
  bool awake_ = true;
  RetraceTimer retrace_;
  Gd54xxVram vram_;
  Gd54xxDac dac_;
  Gd54xxBlitter blitter_;
  Gd54xxWindow window_{*this};
  DeviceLog log_{"gd54xx"};
};

// CR27 for a part number: the identification in bits 2-7, revision 0.
uint8_t Gd54xxChipId(uint16_t chip);
