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

int HeldKeyCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return KeyboardBios::kShift;
    case SDLK_PAGEDOWN: return KeyboardBios::kRollUp;
    case SDLK_PAGEUP: return KeyboardBios::kRollDown;
    default: return -1;
  }
}
