// Host keys as the PC-98 gives them: the character a key puts into the console input, and the
// keys whose held state the keyboard BIOS reports.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>

// The console character of a host key going down, or -1 when the key gives none here. Mapped: ESC
// 27, BS 8, TAB 9, RETURN 13, cursor up 0x0B and cursor down 0x0A as the PC-98 console gives them,
// letters by the layout's key (CTRL with a letter gives 1 to 26, so CTRL-Z is 26), and the digits
// and the keypad's "/" by the key's place. The digits come from the top row and the keypad's keys
// whatever the layout types on them (SHIFT+7 is "/" on a German layout, and the top row types
// symbols on a French one) and stay digits with SHIFT held, as on the PC-98's numeric keypad, so
// that every palette group (SHIFT with a digit) is reachable on every layout. "/", "E", "e" and
// space come from the text the key types instead (TextCode), wherever the layout puts them; "e"
// without CTRL gives -1 here for that reason. With ALT or the system key held a key gives nothing:
// those combinations belong to the host's desktop.
int ConsoleCode(const SDL_Keysym& key);

// The console character of text the layout typed: "/", "E", "e" and space, the characters the
// viewer binds that sit on different keys in different layouts; -1 for any other text.
int TextCode(const char* text);

// The PC-98 key code a host key holds down in the keyboard BIOS's key state, or -1. Either SHIFT
// gives SHIFT (0x70); Page Down gives ROLL UP (0x36) and Page Up ROLL DOWN (0x37), since ROLL UP
// moves a text on to its next page. The keys a script may ask for: the letters by the layout's key,
// as the console characters are (Z where a German layout puts it), the digits of the top row and of
// the keypad, space, ESC, BS, TAB, RETURN and the four cursor keys by their place, each as the key
// of the PC-98 keyboard at that place.
int HeldKeyCode(const SDL_Keysym& key);

// Whether the key is one HeldKeyCode maps that also types a console character: it is held down in
// the keyboard BIOS and typed too, as the PC-98's keyboard interrupt does both for one key.
bool TypesToo(int heldCode);
