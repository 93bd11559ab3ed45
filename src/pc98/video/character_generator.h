// The PC-98's character generator as the program reads its font: code ports 0xA1/0xA3, row select
// 0xA5, pattern 0xA9, and the kanji access mode on port 0x68.
#pragma once

#include <cstdint>

#include "pc98/core/device_log.h"
#include "pc98/core/port_bus.h"
#include "pc98/video/unifont_glyphs.h"

class CharacterGenerator : public IoDevice {
 public:
  static constexpr uint16_t kCodeLow = 0, kCodeHigh = 1, kRowSelect = 2, kPattern = 3, kModeFlipFlop = 4;

  // Claims 0xA1, 0xA3, 0xA5, 0xA9 and 0x68.
  void Install(PortBus& ports);

  uint8_t In(uint16_t offset) override;
  void Out(uint16_t offset, uint8_t value) override;

  // Port 0x68 last set dot access (0x0B) rather than code access (0x0A).
  bool DotAccess() const { return dotAccess_; }
  // Glyph rows read so far: the program draws text on its own picture (a popup, a question).
  uint64_t GlyphReads() const { return glyphReads_; }

 private:
  // The JIS code the code ports select: 0xA3 holds the first byte less 0x20.
  uint16_t SelectedCode() const { return static_cast<uint16_t>(((codeHigh_ + 0x20) & 0xFF) << 8 | codeLow_); }

  uint8_t codeLow_ = 0, codeHigh_ = 0, rowSelect_ = 0;
  bool dotAccess_ = false;
  uint64_t glyphReads_ = 0;
  // The glyph of the code last read, so that its 32 row reads look it up once.
  uint16_t cachedCode_ = 0;
  bool cached_ = false;
  GlyphRows rows_{};
  DeviceLog log_{"cg"};
};
