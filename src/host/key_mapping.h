// Host keys as the PC-98 gives them: the character a key puts into the console input, and the
// keys whose held state the keyboard BIOS reports.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>

// The console character of a host key pressed with these modifiers (SDL_Keymod bits), or -1 when
// the key gives none. Mapped: ESC 27, BS 8, TAB 9, RETURN 13, space 32, "/" 47 (also the keypad's),
// letters (CTRL with a letter gives 1 to 26, so CTRL-Z is 26), digits from the top row and the
// keypad, cursor up 0x0B and cursor down 0x0A as the PC-98 console gives them. A digit stays a
// digit with SHIFT held, as on the PC-98's numeric keypad, because the viewer reads SHIFT with a
// digit as "palette group" rather than as a symbol. With ALT or the system key held a key gives
// nothing: those combinations belong to the host's desktop.
int ConsoleCode(SDL_Keycode key, uint16_t modifiers);

// The PC-98 key code a host key holds down, or -1: either SHIFT gives SHIFT (0x70); Page Down
// gives ROLL UP (0x36) and Page Up ROLL DOWN (0x37), since ROLL UP moves a text on to its next page.
int HeldKeyCode(SDL_Keycode key);
