#include "pc98/sound/audio_line.h"

#include <algorithm>

namespace {
// Output goes to the host in batches of about 10 ms.
constexpr size_t kBatchFrames = 441;

uint64_t FramesAt(uint64_t micros) { return micros * AudioLine::kRate / 1'000'000; }
}  // namespace

void AudioLine::RemoveSink(AudioSink* sink) {
  sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end());
}

void AudioLine::Start(uint64_t nowMicros, SampleRate rate) {
  playing_ = false;
  CatchUp(nowMicros);
  playing_ = true;
  rate_ = rate;
  // The board starts from silence, so the first frame rises from zero as the line was.
  phase_ = 0;
  prevLeft_ = prevRight_ = 0;
}

void AudioLine::Stop() {
  if (playing_) Push(0, 0);
  playing_ = false;
}

void AudioLine::Push(int16_t left, int16_t right) {
  if (!Wanted()) return;
  const uint64_t span = uint64_t{rate_.den} * kRate;
  while (phase_ < span) {
    auto at = [&](int32_t from, int32_t to) {
      return from + static_cast<int32_t>((int64_t{to - from} * static_cast<int64_t>(phase_)) / static_cast<int64_t>(span));
    };
    Emit(at(prevLeft_, left), at(prevRight_, right));
    phase_ += rate_.num;
  }
  phase_ -= span;
  prevLeft_ = left;
  prevRight_ = right;
}

void AudioLine::CatchUp(uint64_t nowMicros) {
  if (!Wanted()) return;
  if (!playing_) {
    for (uint64_t target = FramesAt(nowMicros); emitted_ < target;) Emit(0, 0);
  }
  Flush();
}

void AudioLine::Emit(int32_t left, int32_t right) {
  pending_.push_back(static_cast<int16_t>(left));
  pending_.push_back(static_cast<int16_t>(right));
  ++emitted_;
  if (pending_.size() >= 2 * kBatchFrames) Flush();
}

void AudioLine::Flush() {
  if (pending_.empty()) return;
  for (AudioSink* sink : sinks_) sink->Frames(pending_.data(), pending_.size() / 2);
  pending_.clear();
}
