#include "host/sdl/sdl_audio.h"

#include <algorithm>
#include <cstdio>
#include <vector>

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  auto none = [](const char* why) {
    std::fprintf(stderr, "modavu: no audio device (%s); the sound board is not heard\n", why);
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return none(SDL_GetError());
  // Without a device the subsystem goes too: ALSA's would look for one ten times a second.
  auto noDevice = [&none](const char* why) {
    auto answer = none(why);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return answer;
  };
  SDL_AudioSpec want{}, have{};
  want.freq = static_cast<int>(AudioLine::kRate);
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 512;
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) return noDevice(SDL_GetError());
  SDL_AudioStream* stream = nullptr;
  if (have.freq != want.freq) {
    stream = SDL_NewAudioStream(AUDIO_S16SYS, 2, want.freq, AUDIO_S16SYS, 2, have.freq);
    if (!stream) {
      SDL_CloseAudioDevice(device);
      return noDevice(SDL_GetError());
    }
  }
  // The device starts paused: it plays once there is something to hear.
  return std::unique_ptr<SdlAudio>(new SdlAudio(device, stream, have.freq));
}

SdlAudio::~SdlAudio() {
  if (stream_) SDL_FreeAudioStream(stream_);
  SDL_CloseAudioDevice(device_);
}

void SdlAudio::Frames(const int16_t* leftRight, size_t frames) {
  const bool silent = std::all_of(leftRight, leftRight + 2 * frames, [](int16_t s) { return s == 0; });
  // While the line is silent and what was queued has played, the device rests: its thread would
  // wake the host every few milliseconds only to play silence.
  if (silent && !playing_) return;
  if (silent && SDL_GetQueuedAudioSize(device_) == 0) {
    SDL_PauseAudioDevice(device_, 1);
    playing_ = false;
    return;
  }
  if (!playing_) {
    SDL_PauseAudioDevice(device_, 0);
    playing_ = true;
  }
  const uint32_t bytes = static_cast<uint32_t>(frames * 4);
  if (!stream_) {
    Queue(leftRight, bytes);
    return;
  }
  SDL_AudioStreamPut(stream_, leftRight, static_cast<int>(bytes));
  std::vector<uint8_t> converted(static_cast<size_t>(SDL_AudioStreamAvailable(stream_)));
  int got = SDL_AudioStreamGet(stream_, converted.data(), static_cast<int>(converted.size()));
  if (got > 0) Queue(converted.data(), static_cast<uint32_t>(got));
}

void SdlAudio::Queue(const void* bytes, uint32_t n) {
  uint32_t queued = SDL_GetQueuedAudioSize(device_);
  if (queued == 0) {
    // Starting, or the device ran dry: lead with silence so that the next gaps are covered.
    std::vector<uint8_t> lead(kLeadMillis * bytesPerMilli_ & ~3u, 0);
    SDL_QueueAudio(device_, lead.data(), static_cast<uint32_t>(lead.size()));
    queued = static_cast<uint32_t>(lead.size());
  }
  const uint32_t room = kMaxQueuedMillis * bytesPerMilli_;
  if (queued >= room) return;
  SDL_QueueAudio(device_, bytes, std::min(n, (room - queued) & ~3u));
}
