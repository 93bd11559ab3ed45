#include "pc98/input/keyboard_bios.h"

void KeyboardBios::SetKeyHeld(uint8_t keyCode, bool held) {
  int group = keyCode >> 3;
  if (group >= kGroups) return;  // codes from 0x80 up are break codes, not keys
  auto bit = static_cast<uint8_t>(1u << (keyCode & 7));
  groups_[group] = static_cast<uint8_t>(held ? groups_[group] | bit : groups_[group] & ~bit);
}

void KeyboardBios::SenseKeyState(Registers& regs) const {
  uint8_t group = regs.Al();
  regs.SetAh(group < kGroups ? groups_[group] : 0);
}
