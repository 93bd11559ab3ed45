#include "base/start_values.h"
#include "sound/sound.h"
#include "sound/sound_engines.h"

namespace {

const StartValues kSoundStart(SoundStartValues(), SoundDevice, SoundPlaying, SoundFile, SoundRemaining, Board86,
                              Wss);

}  // namespace

StartValueList& SoundStartValues() {
  static StartValueList list;
  return list;
}

void ResetSoundGlobals() { SoundStartValues().Restore(); }
