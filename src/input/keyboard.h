// The held-key query: the keys whose state the console input cannot tell.
#pragma once

constexpr int kKeyRollUp = 1, kKeyRollDown = 2, kKeyShift = 3;

// 1 while the key is held down (1 ROLL UP, 2 ROLL DOWN, 3 SHIFT), else 0; 0 for any other key.
int KeyHeld(int key);
