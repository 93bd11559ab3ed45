// The keyboard BIOS's key-state sense (int 18h AH=04h): which keys the host holds down, by group.
#pragma once

#include <array>
#include <cstdint>

#include "pc98/core/interrupts.h"

// A key code's group is its upper bits (code >> 3), its bit within the group 1 << (code & 7):
// ROLL UP 0x36 is group 06h bit 0x40, ROLL DOWN 0x37 group 06h bit 0x80, SHIFT 0x70 group 0Eh bit 0x01.
class KeyboardBios {
 public:
  // Host side: a key went down or came up. Both SHIFT keys of the keyboard give the one code 0x70.
  void SetKeyHeld(uint8_t keyCode, bool held);
  // Host side: every key comes up at once (the host's keyboard went to another window).
  void ReleaseAllKeys() { groups_.fill(0); }

  // AH=04h, AL = key group: AH = one bit per key of the group held down.
  void SenseKeyState(Registers& regs) const;

  static constexpr uint8_t kSenseFunction = 0x04;
  static constexpr uint8_t kRollUp = 0x36, kRollDown = 0x37, kShift = 0x70;

 private:
  static constexpr int kGroups = 16;
  std::array<uint8_t, kGroups> groups_{};
};
