// The colour table on the board's DAC and the display start in the CRT controller.
#include "display/board_detect.h"
#include "display/chip_registers.h"
#include "screen/display_modes.h"
#include "display/screen.h"
#include "pc98/dos/machine_calls.h"

namespace {

// CR1B carries start-address bits 16-18 in its bits 0, 2 and 3; bit 1 stays set.
constexpr uint8_t kCr1bHighBits[8] = {0x02, 0x03, 0x06, 0x07, 0x0A, 0x0B, 0x0E, 0x0F};
constexpr int kWakeUpPolls = 200;

}  // namespace

void SetDacEntry(const uint8_t* rgb, uint8_t i) {
  Out8(BoardPorts.dacWriteIndex, i);
  // The DAC takes 6 bits per component.
  for (int c = 0; c < 3; ++c) Out8(BoardPorts.dacData, static_cast<uint8_t>(rgb[c] / 4));
}

void SetDisplayStart(int16_t x, int16_t y) {
  // The start address counts 4-byte units.
  uint32_t a = static_cast<uint32_t>(static_cast<int32_t>(y) * ScreenWidth + x) / 4;
  uint8_t cr1b = static_cast<uint8_t>((ReadCR(0x1B) & 0xF0) | kCr1bHighBits[a >> 16 & 7]);
  uint8_t cr1d = static_cast<uint8_t>(ReadCR(0x1D) & 0x7F);
  if (a & 1u << 19) cr1d |= 0x80;
  for (int i = 0; i < kWakeUpPolls && In8(BoardPorts.wakeUpPort) != 0; ++i) {
  }
  WriteCR(0x1D, cr1d);
  WriteCR(0x1B, cr1b);
  WriteCR(0x0C, static_cast<uint8_t>(a >> 8));
  WriteCR(0x0D, static_cast<uint8_t>(a));
}
