#include "startup/int6_guard.h"

#include "pc98/dos/machine_calls.h"

// A flag of its own rather than a null saved address: the vector may well be null to begin with.
bool Vector6Saved = false;
FarPtr SavedVector6;

namespace {

constexpr uint8_t kInvalidOpcodeVector = 6;

}  // namespace

void Int6GuardInstall() {
  if (Vector6Saved) return;
  SavedVector6 = DosGetVect(kInvalidOpcodeVector);
  Vector6Saved = true;
  // Registers are left as they are and the interrupt returns at once.
  DosSetVect(kInvalidOpcodeVector, RegisterInterruptHandler([](Registers&) {}));
}

void Int6GuardRemove() {
  if (!Vector6Saved) return;
  DosSetVect(kInvalidOpcodeVector, SavedVector6);
  Vector6Saved = false;
}
