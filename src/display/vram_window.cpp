#include "display/vram_window.h"

#include "display/board_detect.h"
#include "display/chip_registers.h"

void SetBank(uint16_t b) {
  WriteGR(0x09, static_cast<uint8_t>(b & BankMask));
  WriteGR(0x0A, static_cast<uint8_t>((b + 1) & BankMask));
  WriteGR(0x0B, static_cast<uint8_t>(ReadGR(0x0B) | 0x01));
}

WindowWalk::WindowWalk(uint32_t linear, uint16_t lineBytes)
    : bank_(static_cast<uint16_t>(linear / kBankSize)),
      offset_(static_cast<uint16_t>(linear % kBankSize)),
      lineBytes_(lineBytes) {
  SetBank(bank_);
}

void WindowWalk::NextBank() {
  bank_ = static_cast<uint16_t>(bank_ + 2);
  SetBank(bank_);
}
