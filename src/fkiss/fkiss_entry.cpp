// The entries the configuration reader and the viewer call. The FKiSS engine is not built yet:
// until it is, starting it takes nothing, the script lines are left unread, events run no handler
// and no alarm counts, so a set that uses FKiSS loads and shows without its events. The engine
// fills these functions in.
#include "fkiss/fkiss.h"

void FkissStart() {}

int FkissReadScript(DosFile*) { return 0; }

void (*FkissRaiseObserver)(uint16_t, uint16_t) = nullptr;

// The entry the engine's dispatcher fills in.
void FkissRaise(uint16_t event, uint16_t argument) {
  if (FkissRaiseObserver) FkissRaiseObserver(event, argument);
}

// The entries the engine's alarms fill in.
void TimerRun() {}
void FkissServiceTimers() {}
void TickReset() {}
