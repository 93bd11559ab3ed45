#include "host/sdl/key_mapping.h"

#include <cstring>

#include "pc98/input/keyboard_bios.h"

namespace {

constexpr int kCursorUp = 0x0B, kCursorDown = 0x0A;

// The digit keys by where they are: the top row and the keypad, whatever the layout prints on them.
int DigitOf(SDL_Scancode key) {
  if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_9) return '1' + (key - SDL_SCANCODE_1);
  if (key >= SDL_SCANCODE_KP_1 && key <= SDL_SCANCODE_KP_9) return '1' + (key - SDL_SCANCODE_KP_1);
  if (key == SDL_SCANCODE_0 || key == SDL_SCANCODE_KP_0) return '0';
  return -1;
}

}  // namespace

int ConsoleCode(const SDL_Keysym& key) {
  if (key.mod & (KMOD_ALT | KMOD_GUI)) return -1;
  if (int digit = DigitOf(key.scancode); digit >= 0) return digit;
  if (key.scancode == SDL_SCANCODE_KP_DIVIDE) return '/';
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
    int letter = key.sym - SDLK_a;
    if (key.mod & KMOD_CTRL) return letter + 1;
    if (key.sym == SDLK_e) return -1;
    bool upper = ((key.mod & KMOD_SHIFT) != 0) != ((key.mod & KMOD_CAPS) != 0);
    return (upper ? 'A' : 'a') + letter;
  }
  switch (key.sym) {
    case SDLK_ESCAPE: return 27;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_UP: return kCursorUp;
    case SDLK_DOWN: return kCursorDown;
    default: return -1;
  }
}

int TextCode(const char* text) {
  if (!text || std::strlen(text) != 1) return -1;
  switch (text[0]) {
    case '/':
    case 'E':
    case 'e':
    case ' ': return text[0];
    default: return -1;
  }
}

int HeldKeyCode(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KeyboardBios::kShift;
    case SDLK_PAGEDOWN: return KeyboardBios::kRollUp;
    case SDLK_PAGEUP: return KeyboardBios::kRollDown;
    default: break;
  }
  // The PC-98 keyboard's letter keys, row by row from its Q, A and Z keys.
  static constexpr uint8_t kLetterCodes[26] = {0x1D, 0x2D, 0x2B, 0x1F, 0x12, 0x20, 0x21, 0x22, 0x17,
                                               0x23, 0x24, 0x25, 0x2F, 0x2E, 0x18, 0x19, 0x10, 0x13,
                                               0x1E, 0x14, 0x16, 0x2C, 0x11, 0x2A, 0x15, 0x29};
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return kLetterCodes[key.sym - SDLK_a];
  // The top row's 1 to 9 and 0 are codes 0x01 to 0x0A; the keypad's digits sit in its rows 7 8 9,
  // 4 5 6, 1 2 3 and 0.
  static constexpr uint8_t kKeypadCodes[10] = {0x4E, 0x4A, 0x4B, 0x4C, 0x46, 0x47, 0x48, 0x42, 0x43, 0x44};
  if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_0) return 0x01 + (key.scancode - SDL_SCANCODE_1);
  if (key.scancode >= SDL_SCANCODE_KP_1 && key.scancode <= SDL_SCANCODE_KP_9) {
    return kKeypadCodes[1 + (key.scancode - SDL_SCANCODE_KP_1)];
  }
  switch (key.scancode) {
    case SDL_SCANCODE_KP_0: return kKeypadCodes[0];
    case SDL_SCANCODE_ESCAPE: return 0x00;
    case SDL_SCANCODE_BACKSPACE: return 0x0E;
    case SDL_SCANCODE_TAB: return 0x0F;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return 0x1C;
    case SDL_SCANCODE_SPACE: return 0x34;
    case SDL_SCANCODE_UP: return 0x3A;
    case SDL_SCANCODE_LEFT: return 0x3B;
    case SDL_SCANCODE_RIGHT: return 0x3C;
    case SDL_SCANCODE_DOWN: return 0x3D;
    default: return -1;
  }
}

bool TypesToo(int heldCode) {
  return heldCode != KeyboardBios::kShift && heldCode != KeyboardBios::kRollUp && heldCode != KeyboardBios::kRollDown;
}
