// The headless recording: one WAV file at 44100 Hz, 16-bit stereo, holding the line output in
// machine time, the same bytes from run to run.
#include "sound_fixture.h"

#include "host/headless/audio_capture.h"

namespace {

uint32_t U32(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 | static_cast<uint8_t>(s[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

// A board plays a sound between two silences into a capture file; the file's bytes.
std::string CaptureRun(const char* machine, const std::string& path) {
  Profile p;
  EXPECT_EQ(ApplyProfileSettings(p, machine), "");
  SoundMachine sm(p);
  AudioCapture capture(path);
  EXPECT_TRUE(capture.Ok());
  TheMachine().audioLine.AddSink(&capture);
  EXPECT_EQ(SoundDetect(), 0);
  WavSpec w;
  w.channels = 1;
  w.bits = 8;
  w.rate = 22050;
  w.data = SineData(w, 20000, 300, 0.7);
  sm.Write("A.WAV", w);
  sm.RunFor(50'000);
  WavPlay("A.WAV");
  sm.RunWhilePlaying();
  sm.RunFor(50'000);
  TheMachine().audioLine.RemoveSink(&capture);
  EXPECT_TRUE(capture.Finish());
  std::vector<int16_t> heard = sm.line.samples;
  std::string bytes = ReadWholeFile(path);
  // The file holds exactly what the line handed out.
  EXPECT_EQ(bytes.size(), 44 + heard.size() * 2);
  if (bytes.size() == 44 + heard.size() * 2) {
    EXPECT_EQ(std::memcmp(bytes.data() + 44, heard.data(), heard.size() * 2), 0);
  }
  return bytes;
}

TEST(AudioCapture, OneFixedFormatTheSameBytesEveryRun) {
  struct Row {
    const char* machine;
    // 0.1 s of silence around the sound's 0.907 s, and what the board plays after it: nothing on
    // the 86 board (its interrupt stops the FIFO as the silence behind the data begins), the
    // rest of the last 16384-byte buffer on WSS.
    double seconds;
  };
  for (Row row : {Row{"sound=86", 0.1 + 20000 / 22050.0}, Row{"sound=wss,wss-dma=3", 0.1 + 32768 / 22050.0}}) {
    const char* machine = row.machine;
    SCOPED_TRACE(machine);
    TempDir out;
    std::string first = CaptureRun(machine, out.File("first.wav"));
    std::string second = CaptureRun(machine, out.File("second.wav"));
    ASSERT_GE(first.size(), 44u);
    EXPECT_EQ(first.substr(0, 4), "RIFF");
    EXPECT_EQ(U32(first, 4), first.size() - 8);
    EXPECT_EQ(first.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32(first, 24), 44100u);
    EXPECT_EQ(U32(first, 32) & 0xFFFFFFu, 0x100004u) << "block alignment 4, 16 bits";
    EXPECT_EQ(U32(first, 22) & 0xFFFF, 2u) << "stereo";
    EXPECT_EQ(U32(first, 40), first.size() - 44);
    EXPECT_NEAR((first.size() - 44) / 4.0 / 44100, row.seconds, 0.002);
    EXPECT_TRUE(first == second) << "two runs recorded different bytes";
  }
}

}  // namespace
