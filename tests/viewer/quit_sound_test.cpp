// The viewer's end while a sound plays: the sound stops before END is raised, a sound that END
// starts plays to its end, and a key cuts that wait short; the board is given back afterwards.
#include <gtest/gtest.h>

#include "fkiss/fkiss.h"
#include "sound/sound.h"
#include "viewer/viewer_loop.h"
#include "viewer_fixture.h"
#include "pc98/dos/machine_calls.h"

namespace {

struct QuitRecord {
  bool endRaised = false;
  uint16_t playingAtEnd = 0;
  uint64_t endMicros = 0;
  const char* soundOnEnd = nullptr;
};
QuitRecord record;

void OnEvent(uint16_t event, uint16_t) {
  if (event != kEventEnd) return;
  record.endRaised = true;
  record.playingAtEnd = SoundPlaying;
  record.endMicros = TheMachine().clock.NowMicros();
  if (record.soundOnEnd) WavPlay(record.soundOnEnd);
}

// A 16-bit stereo WAV at 44100 Hz of `ms` milliseconds of a constant level.
std::string LevelWav(int ms) {
  std::string data;
  for (int i = 0; i < 44100 * ms / 1000 * 2; ++i) data += std::string("\x10\x27", 2);
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  std::string fmt = std::string("fmt ") + u32(16) + std::string("\x01\x00\x02\x00", 4) + u32(44100) +
                    u32(44100 * 4) + std::string("\x04\x00\x10\x00", 4);
  std::string body = "WAVE" + fmt + "data" + u32(static_cast<uint32_t>(data.size())) + data;
  return "RIFF" + u32(static_cast<uint32_t>(body.size())) + body;
}

struct QuitCase {
  const char* name;
  const char* soundOnEnd;
  int keyAfterEndMs;  // 0: no key
  // Machine time from END to the viewer's return, at least and at most.
  int minMs, maxMs;
};

const QuitCase kQuitCases[] = {
    {"EscStopsTheSoundAndEndsAtOnce", nullptr, 0, 0, 50},
    {"SoundStartedByEndPlaysToItsEnd", "SHORT.WAV", 0, 300, 400},
    {"KeyCutsTheWaitShort", "LONG.WAV", 200, 190, 260},
};

class QuitWithSound : public ViewerTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitWithSound, WaitsOnlyForTheSoundEndStarted) {
  const QuitCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(BlockSet(448, 320, {{0, 0, 4, 4, 1}}), kMode640x480));
  dir.Write("LONG.WAV", LevelWav(5000));
  dir.Write("SHORT.WAV", LevelWav(300));
  ASSERT_EQ(SoundDetect(), 0);
  const FarPtr boardVector = DosGetVect(0x14);
  WavPlay("LONG.WAV");
  ASSERT_EQ(SoundPlaying, 1);
  record = {};
  record.soundOnEnd = c.soundOnEnd;
  FkissRaiseObserver = OnEvent;
  script.Key(100, kKeyEsc);
  if (c.keyAfterEndMs) script.When([] { return record.endRaised; }, [] {}).Key(c.keyAfterEndMs, 'x');
  script.Play();

  ASSERT_NO_THROW(RunViewer());
  FkissRaiseObserver = nullptr;
  const uint64_t returned = TheMachine().clock.NowMicros();

  EXPECT_TRUE(record.endRaised);
  EXPECT_EQ(record.playingAtEnd, 0) << "the sound was still playing when END was raised";
  EXPECT_GE(returned - record.endMicros, c.minMs * 1000u);
  EXPECT_LE(returned - record.endMicros, c.maxMs * 1000u);
  EXPECT_EQ(SoundPlaying, 0);
  EXPECT_EQ(SoundDevice, 0) << "the board was not given back";
  EXPECT_NE(DosGetVect(0x14), boardVector);
  EXPECT_FALSE(TheMachine().console.KeyWaiting()) << "the key that ended the wait was left";
}

INSTANTIATE_TEST_SUITE_P(Viewer, QuitWithSound, ::testing::ValuesIn(kQuitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
