// The held-key query: ROLL UP, ROLL DOWN and SHIFT through the keyboard BIOS's key-state sense.
#include <gtest/gtest.h>

#include <initializer_list>

#include "input/keyboard.h"
#include "pc98/machine/machine.h"
#include "support/program_harness.h"

TEST(KeyHeld, AnswersForItsOwnKeyOnly) {
  struct Case {
    int key;
    std::initializer_list<uint8_t> held;
    int expected;
  };
  const Case cases[] = {
      {1, {0x36}, 1}, {2, {0x37}, 1}, {3, {0x70}, 1},
      {1, {}, 0},     {2, {}, 0},     {3, {}, 0},
      {1, {0x37}, 0}, {2, {0x36}, 0}, {3, {0x36, 0x37, 0x71, 0x74}, 0},
      {1, {0x36, 0x37, 0x70}, 1},     {3, {0x36, 0x37, 0x70}, 1},
      {0, {0x36, 0x37, 0x70}, 0},     {4, {0x36, 0x37, 0x70}, 0},
      {-1, {0x36, 0x37, 0x70}, 0},
  };
  for (const Case& c : cases) {
    FreshMachine();
    for (uint8_t code : c.held) TheMachine().keyboard.SetKeyHeld(code, true);
    EXPECT_EQ(KeyHeld(c.key), c.expected) << "key " << c.key << " with " << c.held.size() << " held";
  }
}

TEST(KeyHeld, FollowsReleaseOfTheKey) {
  FreshMachine();
  KeyboardBios& kb = TheMachine().keyboard;
  kb.SetKeyHeld(0x70, true);
  EXPECT_EQ(KeyHeld(3), 1);
  kb.SetKeyHeld(0x70, false);
  EXPECT_EQ(KeyHeld(3), 0);
}
