// The headless front-end's recording of the sound board: one WAV file of the line output, 44100
// Hz 16-bit stereo, with silence wherever the board did not play.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "pc98/sound/audio_line.h"

class AudioCapture : public AudioSink {
 public:
  // Opens the file and writes a header; Ok() says whether that worked.
  explicit AudioCapture(const std::string& path);
  ~AudioCapture() override;
  AudioCapture(const AudioCapture&) = delete;
  AudioCapture& operator=(const AudioCapture&) = delete;

  void Frames(const int16_t* leftRight, size_t frames) override;
  // Writes the chunk lengths and closes the file; false when any write failed.
  bool Finish();
  bool Ok() const { return file_ != nullptr; }

 private:
  void WriteHeader(uint32_t dataBytes);

  std::FILE* file_ = nullptr;
  uint64_t dataBytes_ = 0;
  bool failed_ = false;
};
