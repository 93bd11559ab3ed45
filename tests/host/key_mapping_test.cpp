// Host keys as the PC-98 gives them: console characters by key and modifiers, and held keys.
#include <gtest/gtest.h>

#include "host/key_mapping.h"

TEST(KeyMapping, ConsoleCharacters) {
  struct Case {
    SDL_Keycode key;
    uint16_t modifiers;
    int code;
  };
  const Case cases[] = {
      {SDLK_ESCAPE, KMOD_NONE, 27},
      {SDLK_BACKSPACE, KMOD_NONE, 8},
      {SDLK_TAB, KMOD_NONE, 9},
      {SDLK_RETURN, KMOD_NONE, 13},
      {SDLK_KP_ENTER, KMOD_NONE, 13},
      {SDLK_SPACE, KMOD_NONE, 32},
      {SDLK_SLASH, KMOD_NONE, '/'},
      {SDLK_KP_DIVIDE, KMOD_NONE, '/'},
      {SDLK_e, KMOD_NONE, 'e'},
      {SDLK_e, KMOD_LSHIFT, 'E'},
      {SDLK_e, KMOD_CAPS, 'E'},
      {SDLK_e, KMOD_CAPS | KMOD_RSHIFT, 'e'},
      {SDLK_z, KMOD_LCTRL, 26},
      {SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, 26},
      {SDLK_a, KMOD_LCTRL, 1},
      {SDLK_0, KMOD_NONE, '0'},
      {SDLK_7, KMOD_NONE, '7'},
      // SHIFT with a digit is still the digit ("!" from SHIFT+1 would never switch a palette).
      {SDLK_1, KMOD_LSHIFT, '1'},
      {SDLK_9, KMOD_RSHIFT, '9'},
      {SDLK_KP_0, KMOD_NONE, '0'},
      {SDLK_KP_5, KMOD_LSHIFT, '5'},
      {SDLK_KP_9, KMOD_NUM, '9'},
      {SDLK_UP, KMOD_NONE, 0x0B},
      {SDLK_DOWN, KMOD_NONE, 0x0A},
      // Keys the viewer has no use for, and the desktop's combinations, give nothing.
      {SDLK_LEFT, KMOD_NONE, -1},
      {SDLK_F1, KMOD_NONE, -1},
      {SDLK_F12, KMOD_NONE, -1},
      {SDLK_PAGEUP, KMOD_NONE, -1},
      {SDLK_LSHIFT, KMOD_LSHIFT, -1},
      {SDLK_e, KMOD_LALT, -1},
      {SDLK_1, KMOD_LGUI, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConsoleCode(c.key, c.modifiers), c.code) << "key " << c.key << " mod " << c.modifiers;
  }
}

TEST(KeyMapping, HeldKeys) {
  EXPECT_EQ(HeldKeyCode(SDLK_LSHIFT), 0x70);
  EXPECT_EQ(HeldKeyCode(SDLK_RSHIFT), 0x70);
  EXPECT_EQ(HeldKeyCode(SDLK_PAGEDOWN), 0x36);  // ROLL UP
  EXPECT_EQ(HeldKeyCode(SDLK_PAGEUP), 0x37);    // ROLL DOWN
  EXPECT_EQ(HeldKeyCode(SDLK_LCTRL), -1);
  EXPECT_EQ(HeldKeyCode(SDLK_1), -1);
}
