// The keyboard BIOS's key-state sense: held keys by group and bit through int 18h AH=04h.
#include <gtest/gtest.h>

#include "pc98/machine/machine.h"
#include "support/program_harness.h"
#include "pc98/dos/machine_calls.h"

namespace {

uint8_t SenseGroup(uint8_t group) {
  Registers r;
  r.SetAh(0x04);
  r.SetAl(group);
  Int86(0x18, r);
  return r.Ah();
}

}  // namespace

TEST(KeyboardBios, HeldKeyShowsInItsGroupOnly) {
  struct Case {
    uint8_t code, group, bit;
  };
  for (Case c : {Case{0x36, 0x06, 0x40}, Case{0x37, 0x06, 0x80}, Case{0x70, 0x0E, 0x01},
                 Case{0x00, 0x00, 0x01}, Case{0x7F, 0x0F, 0x80}}) {
    FreshMachine();
    TheMachine().keyboard.SetKeyHeld(c.code, true);
    for (uint8_t g = 0; g < 16; ++g)
      EXPECT_EQ(SenseGroup(g), g == c.group ? c.bit : 0) << "code " << int{c.code} << " group " << int{g};
    TheMachine().keyboard.SetKeyHeld(c.code, false);
    EXPECT_EQ(SenseGroup(c.group), 0) << "released " << int{c.code};
  }
}

TEST(KeyboardBios, KeysOfOneGroupAreHeldTogether) {
  FreshMachine();
  KeyboardBios& kb = TheMachine().keyboard;
  kb.SetKeyHeld(KeyboardBios::kRollUp, true);
  kb.SetKeyHeld(KeyboardBios::kRollDown, true);
  EXPECT_EQ(SenseGroup(0x06), 0xC0);
  kb.SetKeyHeld(KeyboardBios::kRollUp, false);
  EXPECT_EQ(SenseGroup(0x06), 0x80);
}

TEST(KeyboardBios, UnknownGroupsAndCodesHoldNothing) {
  FreshMachine();
  KeyboardBios& kb = TheMachine().keyboard;
  kb.SetKeyHeld(0xF0, true);  // a break code, not a key
  for (uint8_t g = 0; g < 16; ++g) EXPECT_EQ(SenseGroup(g), 0) << int{g};
  kb.SetKeyHeld(0x70, true);
  EXPECT_EQ(SenseGroup(0x1E), 0);
  EXPECT_EQ(SenseGroup(0xFF), 0);
}
