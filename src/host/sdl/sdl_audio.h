// The window front-end's loudspeaker: the sound board's line output played on the host's audio
// device through SDL, converted to the device's rate, a few tens of milliseconds behind the
// machine. While the line is silent the device is paused.
#pragma once

#include <SDL.h>

#include <memory>

#include "pc98/sound/audio_line.h"

class SdlAudio : public AudioSink {
 public:
  // The default output device, or null after saying once on the error stream that there is none.
  // Either way SDL's audio stays up until the process ends: shutting it down waits for SDL's
  // device watcher (sdl_window.cpp).
  static std::unique_ptr<SdlAudio> Open();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Frames(const int16_t* leftRight, size_t frames) override;
  // How far ahead of the device's playing the queue reaches now.
  uint32_t QueuedMillis() const { return SDL_GetQueuedAudioSize(device_) / bytesPerMilli_; }
  SDL_AudioStatus Status() const { return SDL_GetAudioDeviceStatus(device_); }

  // Sound reaches the device this far ahead of when it plays: enough to ride out the gaps
  // between yield points, well under 100 ms.
  static constexpr uint32_t kLeadMillis = 40;
  // Beyond this much queued (after the machine stalled and caught up) the excess is dropped.
  static constexpr uint32_t kMaxQueuedMillis = 90;

 private:
  SdlAudio(SDL_AudioDeviceID device, SDL_AudioStream* stream, int rate)
      : device_(device), stream_(stream), bytesPerMilli_(static_cast<uint32_t>(rate) * 4 / 1000) {}
  void Queue(const void* bytes, uint32_t n);

  SDL_AudioDeviceID device_;
  SDL_AudioStream* stream_;  // null when the device plays the line's own rate
  uint32_t bytesPerMilli_;
  bool playing_ = false;
};
