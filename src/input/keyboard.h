// The held-key query: the keys whose state the console input cannot tell.
#pragma once

#include <cstdint>

constexpr int kKeyRollUp = 1, kKeyRollDown = 2, kKeyShift = 3;

// 1 while the key is held down (1 ROLL UP, 2 ROLL DOWN, 3 SHIFT), else 0; 0 for any other key.
int KeyHeld(int key);

// The keys of one key group that are held down, one bit each, as the keyboard BIOS's key-state
// sense answers: a key code's group is code >> 3 and its bit 1 << (code & 7).
uint8_t KeyGroupState(uint8_t group);
