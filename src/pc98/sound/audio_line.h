// The sound board's line output: the frames a board plays at its own rate, converted to one fixed
// rate and format and handed to the host, with silence while no board plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A rate in hertz as a fraction: the boards divide crystals, and 16537.5 Hz is a rate one of
// them plays.
struct SampleRate {
  uint32_t num = 44100;
  uint32_t den = 1;
};

// What the host does with the line's output: 16-bit signed stereo frames, left first, at
// AudioLine::kRate, in the machine's time order.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void Frames(const int16_t* leftRight, size_t frames) = 0;
};

class AudioLine {
 public:
  static constexpr uint32_t kRate = 44100;

  void AddSink(AudioSink* sink) { sinks_.push_back(sink); }
  void RemoveSink(AudioSink* sink);
  // Whether anyone listens; a board skips the conversion when nobody does.
  bool Wanted() const { return !sinks_.empty(); }

  // A board starts playing at machine time `nowMicros`: the silence before it goes out first.
  void Start(uint64_t nowMicros, SampleRate rate);
  // The board stops: its last frame, which waits for the next to interpolate towards, goes out
  // towards silence.
  void Stop();
  // One frame the board plays, in order.
  void Push(int16_t left, int16_t right);
  // At every yield point: silence up to now while no board plays, and what was pushed goes out.
  void CatchUp(uint64_t nowMicros);

  bool Playing() const { return playing_; }
  // Frames handed out so far.
  uint64_t Emitted() const { return emitted_; }

 private:
  void Emit(int32_t left, int32_t right);
  void Flush();

  std::vector<AudioSink*> sinks_;
  std::vector<int16_t> pending_;
  bool playing_ = false;
  uint64_t emitted_ = 0;
  // Linear interpolation between the previous and the next source frame: the output's position
  // past the previous one is phase_ / (rate.den * kRate) frames, stepped by rate.num each output.
  SampleRate rate_;
  uint64_t phase_ = 0;
  int32_t prevLeft_ = 0, prevRight_ = 0;
};
