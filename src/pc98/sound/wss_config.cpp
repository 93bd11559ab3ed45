#include "pc98/sound/wss_config.h"

namespace {

// 0xF40: bits 7-6 other settings, bits 5-3 interrupt line (1 IRQ3, 2 IRQ6, 3 IRQ10, 4 IRQ12),
// bits 2-0 DMA channel (1 channel 0, 2 channel 1, 3 channel 3).
constexpr uint8_t kLineShift = 3, kLineBits = 0x38, kChannelBits = 0x07;
constexpr int kLines[8] = {-1, 3, 6, 10, 12, -1, -1, -1};
constexpr int kChannels[8] = {-1, 0, 1, 3, -1, -1, -1, -1};
// 0x881E: bits 4-3 the interrupt line (0 IRQ3, 1 IRQ6, 2 IRQ10, 3 none of these).
constexpr uint8_t kReportShift = 3, kReportBits = 0x18;
constexpr int kReportedLines[4] = {3, 6, 10, -1};

template <size_t N>
uint8_t CodeOf(const int (&table)[N], int value, uint8_t none) {
  for (size_t code = 0; code < N; ++code)
    if (table[code] == value) return static_cast<uint8_t>(code);
  return none;
}

}  // namespace

WssConfig::WssConfig(int irqLine, int dmaChannel, bool reportedAt881E) {
  uint8_t line = CodeOf(kLines, irqLine, 0);
  config_ = static_cast<uint8_t>((reportedAt881E ? 0 : line << kLineShift) | CodeOf(kChannels, dmaChannel, 0));
  lineReport_ = static_cast<uint8_t>(CodeOf(kReportedLines, irqLine, 3) << kReportShift);
}

uint8_t WssConfig::In(uint16_t offset) {
  switch (offset) {
    case kConfig: return config_;
    case kLineReport: return lineReport_;
    default: return kWssId;
  }
}

void WssConfig::Out(uint16_t offset, uint8_t value) {
  if (offset == kConfig) {
    config_ = value;
    if (IrqLine() < 0 || DmaChannel() < 0) log_.Unexpected("configuration without a line or a channel");
  } else {
    log_.Unexpected(offset == kLineReport ? "write to 0x881E" : "write to 0xA460");
  }
}

int WssConfig::IrqLine() const {
  int line = kLines[(config_ & kLineBits) >> kLineShift];
  return line >= 0 ? line : kReportedLines[(lineReport_ & kReportBits) >> kReportShift];
}

int WssConfig::DmaChannel() const { return kChannels[config_ & kChannelBits]; }

void WssConfig::MapPorts(PortBus& ports) {
  ports.Map(0xF40, this, kConfig);
  ports.Map(0x881E, this, kLineReport);
  ports.Map(0xA460, this, kId);
}
