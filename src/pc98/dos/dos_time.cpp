#include "pc98/dos/dos_time.h"

#include <ctime>

#include "pc98/machine/machine.h"

int64_t DosTime() {
  const Clock& clock = TheMachine().clock;
  if (!clock.IsVirtual()) return static_cast<int64_t>(std::time(nullptr));
  return kVirtualEpoch + static_cast<int64_t>(clock.NowMicros() / 1'000'000);
}
