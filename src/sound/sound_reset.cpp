#include "machine/start_values.h"
#include "sound/sound.h"

namespace {

const StartValues kSoundStart(SoundDevice, SoundPlaying);

}  // namespace

void ResetSoundGlobals() { kSoundStart.Restore(); }
