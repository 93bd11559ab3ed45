// The WAV reader and both sound boards' playback: the input is a WAV file, played on the
// PC-9801-86 and then on WSS for a bounded stretch of machine time.
#include <cstdio>

#include "fuzz_harness.h"
#include "pc98/machine/machine.h"
#include "set/set_data.h"
#include "sound/sound.h"

namespace {

// Long enough for several refills of either board's buffers.
constexpr uint64_t kPlayMicros = 300'000;

void PlayOn(SoundKind board, std::string_view wav) {
  Profile profile = ReaderProfile();
  profile.sound = board;
  FuzzStart(profile);
  ServeFile("FUZZ.WAV", wav);
  std::snprintf(CnfDirectory, sizeof CnfDirectory, "%s/", FuzzFolder().c_str());
  if (SoundDetect() != 0) return;
  WavPlay("FUZZ.WAV");
  const uint64_t end = TheMachine().clock.NowMicros() + kPlayMicros;
  while (SoundPlaying && TheMachine().clock.NowMicros() < end) {
    SoundPump();
    MachineYield();
  }
  SoundStop();
  SoundShutdown();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PlayOn(SoundKind::Pc9801_86, InputText(data, size));
  PlayOn(SoundKind::Wss, InputText(data, size));
  return 0;
}
