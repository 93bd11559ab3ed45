// A fixture for sound tests: WAV files made in the test, a machine with a chosen sound board and
// the set directory in a temporary folder, and the line output recorded while the board plays.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "pc98/machine/machine.h"
#include "set/set_data.h"
#include "sound/sound.h"
#include "startup/options.h"
#include "support/program_harness.h"

// A WAV file's parts; the defaults make a good one.
struct WavSpec {
  uint16_t channels = 2;
  uint32_t rate = 44100;
  uint16_t bits = 16;
  std::vector<uint8_t> data;
  // Data length the header claims, when not the data's own.
  int64_t claimedLength = -1;
  std::string chunkBeforeData;  // "fact" or another tag, with 4 bytes of content
  uint16_t formatTag = 1;
  bool fmtChunk = true;
};

inline void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
inline void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v));
  Put16(s, static_cast<uint16_t>(v >> 16));
}

inline std::string WavBytes(const WavSpec& w) {
  std::string body = "WAVE";
  if (w.fmtChunk) {
    body += "fmt ";
    Put32(body, 16);
    Put16(body, w.formatTag);
    Put16(body, w.channels);
    Put32(body, w.rate);
    Put32(body, w.rate * w.channels * w.bits / 8);
    Put16(body, static_cast<uint16_t>(w.channels * w.bits / 8));
    Put16(body, w.bits);
  }
  if (!w.chunkBeforeData.empty()) {
    body += w.chunkBeforeData;
    Put32(body, 4);
    Put32(body, 0x12345678);
  }
  body += "data";
  Put32(body, static_cast<uint32_t>(w.claimedLength >= 0 ? w.claimedLength : static_cast<int64_t>(w.data.size())));
  body.append(w.data.begin(), w.data.end());
  std::string file = "RIFF";
  Put32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

// Samples of a sine of the given frequency and amplitude, in the WAV's own encoding.
inline std::vector<uint8_t> SineData(const WavSpec& w, int frames, double hz, double amplitude) {
  std::vector<uint8_t> d;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < w.channels; ++c) {
      double v = amplitude * std::sin(2 * M_PI * hz * i / w.rate + c);
      if (w.bits == 8) {
        d.push_back(static_cast<uint8_t>(128 + std::lround(v * 127)));
      } else {
        auto s = static_cast<int16_t>(std::lround(v * 32767));
        d.push_back(static_cast<uint8_t>(s & 0xFF));
        d.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
      }
    }
  return d;
}

// Every frame the line hands out, left and right.
struct RecordedLine : AudioSink {
  std::vector<int16_t> samples;
  void Frames(const int16_t* lr, size_t n) override { samples.insert(samples.end(), lr, lr + 2 * n); }
  size_t FrameCount() const { return samples.size() / 2; }
  int16_t Left(size_t i) const { return samples[2 * i]; }
  int16_t Right(size_t i) const { return samples[2 * i + 1]; }
};

// A machine with the board of the profile found, the set directory in a temporary folder and the
// line recorded.
class SoundMachine {
 public:
  explicit SoundMachine(const Profile& profile = {}) {
    FreshMachine(profile).audioLine.AddSink(&line);
    std::snprintf(CnfDirectory, sizeof CnfDirectory, "%s/", dir.path().c_str());
    SoundInterfaceSelect = 255;
  }
  ~SoundMachine() { TheMachine().audioLine.RemoveSink(&line); }

  void Write(const std::string& name, const WavSpec& w) const { dir.Write(name, WavBytes(w)); }

  // Runs the machine as the viewer would while a sound plays: pumps and yields, up to a limit of
  // machine time.
  void RunWhilePlaying(uint64_t limitMicros = 20'000'000) {
    uint64_t end = TheMachine().clock.NowMicros() + limitMicros;
    while (SoundPlaying && TheMachine().clock.NowMicros() < end) {
      SoundPump();
      MachineYield();
    }
  }
  void RunFor(uint64_t micros) {
    uint64_t end = TheMachine().clock.NowMicros() + micros;
    while (TheMachine().clock.NowMicros() < end) {
      SoundPump();
      MachineYield();
    }
  }

  std::string Errors() const { return TheMachine().console.Output(2); }

  TempDir dir;
  RecordedLine line;
};

enum class Board { Pc86, Wss };

inline Profile ProfileFor(Board b) {
  Profile p;
  p.sound = b == Board::Pc86 ? SoundKind::Pc9801_86 : SoundKind::Wss;
  return p;
}

// The codec plays at attenuation step 7 (-10.5 dB) as the program sets it; the 86 board at full
// volume.
inline double BoardGain(Board b) { return b == Board::Wss ? std::pow(10.0, -10.5 / 20) : 1.0; }

struct Frame {
  double left, right;
};

// The file's data as the board plays it: signed 16-bit scale, mono on both sides, whole samples
// only; `bytes` of it (what the file holds).
inline std::vector<Frame> AsPlayed(const WavSpec& w, size_t bytes, double gain) {
  std::vector<Frame> out;
  size_t width = w.bits / 8, frameBytes = width * w.channels;
  for (size_t at = 0; at + frameBytes <= bytes; at += frameBytes) {
    auto sample = [&](size_t c) {
      const uint8_t* p = &w.data[at + c * width];
      double v = w.bits == 8 ? (p[0] - 128) * 256.0 : static_cast<int16_t>(p[0] | p[1] << 8);
      return v * gain;
    };
    out.push_back({sample(0), sample(w.channels == 2 ? 1 : 0)});
  }
  return out;
}

// What the line hands out at board frame position p (fractional, silence outside the sound): the
// board's frames interpolated as the line resamples them.
inline double PlayedAt(const std::vector<Frame>& played, double p, bool left) {
  auto value = [&](long i) {
    if (i < 0 || i >= static_cast<long>(played.size())) return 0.0;
    return left ? played[i].left : played[i].right;
  };
  long i = static_cast<long>(std::floor(p));
  double f = p - i;
  return value(i) * (1 - f) + value(i + 1) * f;
}

// Compares the line from `start` (the first frame after the board began) with the board's frames
// played at `boardRate` and interpolated to 44100 Hz, then checks that only silence follows.
inline void ExpectLine(const RecordedLine& line, size_t start, const std::vector<Frame>& played, double boardRate,
                double tolerance) {
  const double step = boardRate / 44100.0;
  auto at = [&](double p, bool left) { return PlayedAt(played, p, left); };
  size_t j = 0;
  for (; start + j < line.FrameCount(); ++j) {
    double p = j * step - 1;
    if (p > static_cast<double>(played.size()) + 1) break;
    ASSERT_NEAR(line.Left(start + j), at(p, true), tolerance) << "frame " << j;
    ASSERT_NEAR(line.Right(start + j), at(p, false), tolerance) << "frame " << j;
  }
  ASSERT_GT(start + j, start + played.size() / step) << "the sound was cut short";
  for (; start + j < line.FrameCount(); ++j) {
    ASSERT_EQ(line.Left(start + j), 0) << "after the end, frame " << j;
    ASSERT_EQ(line.Right(start + j), 0) << "after the end, frame " << j;
  }
}
