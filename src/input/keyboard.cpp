#include "input/keyboard.h"

#include "pc98/dos/machine_calls.h"

namespace {

constexpr uint8_t kKeyboardBios = 0x18;
constexpr uint8_t kSenseKeyState = 0x04;

struct HeldKey {
  uint8_t group;
  uint8_t bit;
};

// Indexed by KeyHeld's argument: ROLL UP (code 36h), ROLL DOWN (37h), SHIFT (70h).
constexpr HeldKey kHeldKeys[] = {{0x06, 0x40}, {0x06, 0x80}, {0x0E, 0x01}};

}  // namespace

int KeyHeld(int key) {
  // Any other key has no group to ask; it is simply not held.
  if (key < kKeyRollUp || key > kKeyShift) return 0;
  const HeldKey& k = kHeldKeys[key - kKeyRollUp];
  return KeyGroupState(k.group) & k.bit ? 1 : 0;
}

uint8_t KeyGroupState(uint8_t group) {
  Registers r;
  r.SetAh(kSenseKeyState);
  r.SetAl(group);
  Int86(kKeyboardBios, r);
  return r.Ah();
}
