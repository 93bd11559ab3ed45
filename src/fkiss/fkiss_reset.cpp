#include "fkiss/fkiss.h"
#include "machine/start_values.h"

namespace {

const StartValues kFkissStart(FkissRaiseObserver);

}  // namespace

void ResetFkissGlobals() { kFkissStart.Restore(); }
