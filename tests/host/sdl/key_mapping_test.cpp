// Host keys as the PC-98 gives them: console characters by key and modifiers, the characters
// taken from the text a layout types, and held keys.
#include <gtest/gtest.h>

#include "host/sdl/key_mapping.h"

TEST(KeyMapping, ConsoleCharacters) {
  struct Case {
    SDL_Scancode place;
    SDL_Keycode key;
    uint16_t modifiers;
    int code;
  };
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, 27},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, 8},
      {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, 9},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, 13},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, 13},
      {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, KMOD_NONE, '/'},
      {SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, KMOD_LSHIFT, '/'},
      // These come with the text the key types.
      {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, -1},
      {SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_NONE, -1},
      {SDL_SCANCODE_E, SDLK_e, KMOD_NONE, -1},
      {SDL_SCANCODE_E, SDLK_e, KMOD_LSHIFT, -1},
      {SDL_SCANCODE_E, SDLK_e, KMOD_LCTRL, 5},
      {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, 'a'},
      {SDL_SCANCODE_A, SDLK_a, KMOD_CAPS, 'A'},
      {SDL_SCANCODE_A, SDLK_a, KMOD_CAPS | KMOD_RSHIFT, 'a'},
      {SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL, 26},
      // CTRL-Z where a German layout puts Z.
      {SDL_SCANCODE_Y, SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, 26},
      {SDL_SCANCODE_0, SDLK_0, KMOD_NONE, '0'},
      {SDL_SCANCODE_7, SDLK_7, KMOD_NONE, '7'},
      // SHIFT with a digit is still the digit ("!" from SHIFT+1 would never switch a palette).
      {SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT, '1'},
      {SDL_SCANCODE_9, SDLK_9, KMOD_RSHIFT, '9'},
      // A French layout's top row: the keys' own symbols, the digits by place.
      {SDL_SCANCODE_7, 0xE8, KMOD_NONE, '7'},
      {SDL_SCANCODE_1, SDLK_AMPERSAND, KMOD_LSHIFT, '1'},
      {SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, '0'},
      {SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_LSHIFT, '5'},
      {SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM, '9'},
      {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, 0x0B},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, 0x0A},
      // Keys the viewer has no use for, and the desktop's combinations, give nothing.
      {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, -1},
      {SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, -1},
      {SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, -1},
      {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, -1},
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, -1},
      {SDL_SCANCODE_A, SDLK_a, KMOD_LALT, -1},
      {SDL_SCANCODE_1, SDLK_1, KMOD_LGUI, -1},
  };
  for (const Case& c : cases) {
    SDL_Keysym key{};
    key.scancode = c.place;
    key.sym = c.key;
    key.mod = c.modifiers;
    EXPECT_EQ(ConsoleCode(key), c.code) << "place " << c.place << " key " << c.key << " mod " << c.modifiers;
  }
}

TEST(KeyMapping, TextCharacters) {
  EXPECT_EQ(TextCode("/"), '/');
  EXPECT_EQ(TextCode("E"), 'E');
  EXPECT_EQ(TextCode("e"), 'e');
  EXPECT_EQ(TextCode(" "), ' ');
  for (const char* other : {"", "a", "7", "&", "\xC3\xA8", "//", "-"}) EXPECT_EQ(TextCode(other), -1) << other;
}

namespace {

int HeldCode(SDL_Scancode place, SDL_Keycode key, uint16_t modifiers = KMOD_NONE) {
  SDL_Keysym k{};
  k.scancode = place;
  k.sym = key;
  k.mod = modifiers;
  return HeldKeyCode(k);
}

}  // namespace

TEST(KeyMapping, HeldKeys) {
  EXPECT_EQ(HeldCode(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), 0x70);
  EXPECT_EQ(HeldCode(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT), 0x70);
  EXPECT_EQ(HeldCode(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), 0x36);  // ROLL UP
  EXPECT_EQ(HeldCode(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), 0x37);      // ROLL DOWN
  EXPECT_EQ(HeldCode(SDL_SCANCODE_LCTRL, SDLK_LCTRL), -1);
}

// Each key a script may ask for goes down as the PC-98 key at its place: the letters by the
// layout's key, the rest by where they are.
TEST(KeyMapping, TheKeysScriptsAskForAsThePc98sKeys) {
  struct Case {
    SDL_Scancode place;
    SDL_Keycode key;
    uint16_t modifiers;
    int code;
  };
  const Case cases[] = {
      {SDL_SCANCODE_Q, SDLK_q, KMOD_NONE, 0x10},
      {SDL_SCANCODE_I, SDLK_i, KMOD_NONE, 0x17},
      {SDL_SCANCODE_P, SDLK_p, KMOD_NONE, 0x19},
      {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, 0x1D},
      {SDL_SCANCODE_L, SDLK_l, KMOD_LSHIFT, 0x25},
      {SDL_SCANCODE_Z, SDLK_z, KMOD_NONE, 0x29},
      {SDL_SCANCODE_M, SDLK_m, KMOD_CAPS, 0x2F},
      {SDL_SCANCODE_E, SDLK_e, KMOD_LCTRL, 0x12},
      // A German layout's Z sits where the Y is, a French one's A where the Q is.
      {SDL_SCANCODE_Y, SDLK_z, KMOD_NONE, 0x29},
      {SDL_SCANCODE_Q, SDLK_a, KMOD_NONE, 0x1D},
      // The digits by place, whatever the layout types there, with SHIFT too.
      {SDL_SCANCODE_1, SDLK_1, KMOD_NONE, 0x01},
      {SDL_SCANCODE_9, SDLK_9, KMOD_LSHIFT, 0x09},
      {SDL_SCANCODE_0, SDLK_0, KMOD_NONE, 0x0A},
      {SDL_SCANCODE_7, 0xE8, KMOD_NONE, 0x07},
      {SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, 0x4E},
      {SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NONE, 0x4A},
      {SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM, 0x47},
      {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, 0x42},
      {SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NONE, 0x44},
      {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, 0x34},
      {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, 0x3A},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, 0x3B},
      {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, 0x3C},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, 0x3D},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, 0x00},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, 0x0E},
      {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, 0x0F},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, 0x1C},
      // Keys no script can name stay the host's.
      {SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, -1},
      {SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_NONE, -1},
      {SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_NONE, -1},
      {SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeldCode(c.place, c.key, c.modifiers), c.code) << "place " << c.place << " key " << c.key;
  }
}
