// The window front-end's audio device: the line output queued a few tens of milliseconds ahead,
// and a single message when the host has no audio device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_window.h"

namespace {

TEST(SdlAudio, NoDeviceSaysSoOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStderr();
  std::unique_ptr<SdlAudio> audio = SdlAudio::Open();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing of the audio subsystem stays awake";
  EXPECT_EQ(audio, nullptr);
  EXPECT_EQ(said.rfind("modavu: no audio device (", 0), 0u) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line";
}

TEST(SdlAudio, QueuesALeadThenStaysUnderItsLimit) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<SdlAudio> audio = SdlAudio::Open();
  if (!audio) GTEST_SKIP() << "SDL has no dummy audio driver here";
  std::vector<int16_t> tenMs(441 * 2, 1000);
  const uint64_t before = SDL_GetTicks64();
  audio->Frames(tenMs.data(), 441);
  // The device plays in real time, so what went out meanwhile (on a busy host, more than a
  // little) is no longer queued.
  const uint32_t queued = audio->QueuedMillis();
  const uint64_t played = SDL_GetTicks64() - before + 2;
  EXPECT_GE(queued + played, SdlAudio::kLeadMillis + 10);
  EXPECT_LE(audio->QueuedMillis(), SdlAudio::kLeadMillis + 10);
  // A burst of 300 ms, as after a stall, does not push the sound further behind than the limit.
  for (int i = 0; i < 30; ++i) audio->Frames(tenMs.data(), 441);
  EXPECT_LE(audio->QueuedMillis(), SdlAudio::kMaxQueuedMillis);
  EXPECT_LT(SdlAudio::kMaxQueuedMillis, 100u);
  audio.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The end of a window run, as main has it: the speaker closed, then the window. Shutting SDL's
// audio down there waits for its ALSA driver's device watcher (which the dummy driver does not
// have): the end leaves the audio up, for the process's end to take.
TEST(SdlAudio, TheWindowRunsEndLeavesTheAudioUp) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string reason;
  std::unique_ptr<SdlWindow> window = SdlWindow::Open(1, false, reason);
  ASSERT_TRUE(window) << reason;
  std::unique_ptr<SdlAudio> speaker = SdlAudio::Open();
  if (!speaker) GTEST_SKIP() << "SDL has no dummy audio driver here";
  speaker.reset();
  window.reset();
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the window's own part is shut down";
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The device plays only while there is something to hear: silence before a sound, and after it
// once what was queued has played, leaves it paused.
TEST(SdlAudio, TheDeviceRestsWhileTheLineIsSilent) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<SdlAudio> audio = SdlAudio::Open();
  if (!audio) GTEST_SKIP() << "SDL has no dummy audio driver here";
  std::vector<int16_t> silence(441 * 2, 0), sound(441 * 2, 1000);
  audio->Frames(silence.data(), 441);
  EXPECT_EQ(audio->Status(), SDL_AUDIO_PAUSED);
  EXPECT_EQ(audio->QueuedMillis(), 0u);
  audio->Frames(sound.data(), 441);
  EXPECT_EQ(audio->Status(), SDL_AUDIO_PLAYING);
  audio->Frames(silence.data(), 441);
  EXPECT_EQ(audio->Status(), SDL_AUDIO_PLAYING) << "the sound still plays";
  for (const uint64_t end = SDL_GetTicks64() + 2000; audio->QueuedMillis() > 0 && SDL_GetTicks64() < end;)
    SDL_Delay(5);
  audio->Frames(silence.data(), 441);
  EXPECT_EQ(audio->Status(), SDL_AUDIO_PAUSED) << "played out";
  audio.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
