#include "host/key_mapping.h"

#include "pc98/keyboard_bios.h"

namespace {

constexpr int kCursorUp = 0x0B, kCursorDown = 0x0A;

int DigitOf(SDL_Keycode key) {
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return '1' + (key - SDLK_KP_1);
  if (key == SDLK_KP_0) return '0';
  return -1;
}

}  // namespace

int ConsoleCode(SDL_Keycode key, uint16_t modifiers) {
  if (modifiers & (KMOD_ALT | KMOD_GUI)) return -1;
  if (int digit = DigitOf(key); digit >= 0) return digit;
  if (key >= SDLK_a && key <= SDLK_z) {
    int letter = key - SDLK_a;
    if (modifiers & KMOD_CTRL) return letter + 1;
    bool upper = ((modifiers & KMOD_SHIFT) != 0) != ((modifiers & KMOD_CAPS) != 0);
    return (upper ? 'A' : 'a') + letter;
  }
  switch (key) {
    case SDLK_ESCAPE: return 27;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_SPACE: return ' ';
    case SDLK_SLASH:
    case SDLK_KP_DIVIDE: return '/';
    case SDLK_UP: return kCursorUp;
    case SDLK_DOWN: return kCursorDown;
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
