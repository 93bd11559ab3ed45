// WAV files made here, played on each board and recorded at the line output: what comes out is
// the file's samples as the board plays them, at the board's rate, converted to the line's rate;
// bad files get their message and play nothing.
#include <algorithm>
#include <cmath>

#include "sound/sound_engines.h"
#include "sound_fixture.h"

namespace {

struct PlayCase {
  const char* name;
  Board board;
  uint16_t channels, bits;
  uint32_t rate;
  int frames;
  double boardRate;
  // Bytes the header claims beyond the data the file holds (a data chunk cut short).
  uint32_t missing = 0;
  int extraBytes = 0;  // bytes added to the data, so that it ends in the middle of a sample
  const char* before = "";
};

const PlayCase kPlayCases[] = {
    {"86_16bit_stereo_44100", Board::Pc86, 2, 16, 44100, 40000, 44100},
    {"86_8bit_mono_44100", Board::Pc86, 1, 8, 44100, 30000, 44100},
    {"86_16bit_mono_44100", Board::Pc86, 1, 16, 44100, 20000, 44100},
    {"86_8bit_stereo_44100", Board::Pc86, 2, 8, 44100, 20000, 44100},
    {"86_8bit_mono_22050", Board::Pc86, 1, 8, 22050, 11000, 22050},
    {"86_16bit_stereo_33080_plays_33075", Board::Pc86, 2, 16, 33080, 15000, 33075},
    {"86_16bit_stereo_16540_plays_16537", Board::Pc86, 2, 16, 16540, 9000, 16537.5},
    {"86_8bit_mono_4130_plays_4134", Board::Pc86, 1, 8, 4130, 3000, 4134.375},
    {"86_unlisted_12000_plays_44100", Board::Pc86, 2, 16, 12000, 12000, 44100},
    {"86_exactly_two_blocks", Board::Pc86, 2, 16, 44100, 14336, 44100},
    {"86_data_cut_short", Board::Pc86, 2, 16, 44100, 12000, 44100, 100000},
    {"86_odd_16bit_length_loses_a_byte", Board::Pc86, 1, 16, 44100, 9000, 44100, 0, 1},
    {"86_fact_chunk", Board::Pc86, 1, 16, 44100, 3000, 44100, 0, 0, "fact"},
    {"wss_16bit_stereo_44100", Board::Wss, 2, 16, 44100, 40000, 44100},
    {"wss_8bit_mono_44100", Board::Wss, 1, 8, 44100, 30000, 44100},
    {"wss_16bit_mono_8000", Board::Wss, 1, 16, 8000, 6000, 8000},
    {"wss_8bit_stereo_8192_plays_9600", Board::Wss, 2, 8, 8192, 6000, 9600},
    {"wss_16bit_stereo_48000", Board::Wss, 2, 16, 48000, 20000, 48000},
    {"wss_16bit_stereo_22050", Board::Wss, 2, 16, 22050, 12000, 22050},
    {"wss_data_cut_short", Board::Wss, 2, 16, 44100, 12000, 44100, 100000},
    {"wss_exactly_three_blocks", Board::Wss, 2, 16, 44100, 12288, 44100},
    {"wss_exactly_one_block", Board::Wss, 1, 8, 22050, 16384, 22050},
    {"wss_fact_chunk", Board::Wss, 2, 8, 11025, 3000, 11025, 0, 0, "fact"},
};

class WavPlayback : public ::testing::TestWithParam<PlayCase> {};

TEST_P(WavPlayback, LinePlaysTheFileAsTheBoardDoes) {
  const PlayCase& c = GetParam();
  SoundMachine sm(ProfileFor(c.board));
  ASSERT_EQ(SoundDetect(), 0);
  WavSpec w;
  w.channels = c.channels;
  w.bits = c.bits;
  w.rate = c.rate;
  w.data = SineData(w, c.frames, 441, 0.8);
  for (int i = 0; i < c.extraBytes; ++i) w.data.push_back(0x55);
  w.claimedLength = static_cast<int64_t>(w.data.size()) + c.missing;
  w.chunkBeforeData = c.before;
  sm.Write("SOUND.WAV", w);

  sm.RunFor(5'000);
  WavPlay("SOUND.WAV");
  ASSERT_EQ(SoundPlaying, 1) << sm.Errors();
  const size_t start = TheMachine().audioLine.Emitted();
  sm.RunWhilePlaying();
  EXPECT_EQ(SoundPlaying, 0) << "the sound never ended";
  sm.RunFor(20'000);
  EXPECT_EQ(sm.Errors(), "");
  EXPECT_EQ(SoundFile, nullptr) << "the file was left open";
  EXPECT_EQ(TheMachine().dosLog.Count(), 0u) << "an interrupt handler called DOS";

  bool exact = c.boardRate == 44100 && c.board == Board::Pc86;
  ExpectLine(sm.line, start, AsPlayed(w, w.data.size(), BoardGain(c.board)), c.boardRate, exact ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Files, WavPlayback, ::testing::ValuesIn(kPlayCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  std::string bytes;
};

std::vector<BadCase> BadFiles() {
  WavSpec good;
  good.data = SineData(good, 2000, 441, 0.5);
  WavSpec noFmt = good;
  noFmt.fmtChunk = false;
  WavSpec list = good;
  list.chunkBeforeData = "LIST";
  WavSpec floatTag = good;
  floatTag.formatTag = 3;
  std::string rifx = WavBytes(good);
  rifx[3] = 'X';
  return {{"missing_fmt_chunk", WavBytes(noFmt)}, {"zero_length_file", ""},
          {"not_riff", rifx},                    {"list_chunk_before_data", WavBytes(list)},
          {"not_pcm", WavBytes(floatTag)},        {"header_cut_off", WavBytes(good).substr(0, 30)}};
}

TEST(WavPlayback, BadFilesGetTheMessageAndPlayNothing) {
  for (Board board : {Board::Pc86, Board::Wss}) {
    for (const BadCase& c : BadFiles()) {
      SCOPED_TRACE(c.name);
      SoundMachine sm(ProfileFor(board));
      ASSERT_EQ(SoundDetect(), 0);
      sm.dir.Write("BAD.WAV", c.bytes);
      WavPlay("BAD.WAV");
      EXPECT_EQ(SoundPlaying, 0);
      sm.RunFor(100'000);
      EXPECT_EQ(sm.Errors(), "Bad wave file\n");
      ASSERT_GT(sm.line.FrameCount(), 4000u);
      for (int16_t s : sm.line.samples) ASSERT_EQ(s, 0);
    }
  }
}

// A good header over a data chunk of no bytes: nothing to hear, and the sound is over at once
// (WSS must not start a buffer it never filled).
TEST(WavPlayback, EmptyDataChunkPlaysSilenceAndEnds) {
  for (Board board : {Board::Pc86, Board::Wss}) {
    SCOPED_TRACE(board == Board::Pc86 ? "86" : "wss");
    SoundMachine sm(ProfileFor(board));
    ASSERT_EQ(SoundDetect(), 0);
    WavSpec w;
    w.channels = 1;
    w.bits = 8;
    w.rate = 22050;
    sm.Write("EMPTY.WAV", w);
    WavPlay("EMPTY.WAV");
    sm.RunFor(200'000);
    EXPECT_EQ(SoundPlaying, 0);
    EXPECT_EQ(sm.Errors(), "");
    ASSERT_GT(sm.line.FrameCount(), 8000u);
    for (int16_t v : sm.line.samples) ASSERT_EQ(v, 0);
  }
}

// Found by fuzzing: a data chunk of no bytes with bytes after it. Once the sound is over its file
// must be closed on either board, or every such sound loses a file handle for the rest of the run.
TEST(WavPlayback, FileOfAnEmptyDataChunkIsClosedWhenTheSoundEnds) {
  for (Board board : {Board::Pc86, Board::Wss}) {
    SCOPED_TRACE(board == Board::Pc86 ? "86" : "wss");
    SoundMachine sm(ProfileFor(board));
    ASSERT_EQ(SoundDetect(), 0);
    WavSpec w;
    w.channels = 1;
    w.bits = 8;
    w.rate = 11025;
    w.data.assign(514, 0x5A);
    w.claimedLength = 0;
    sm.Write("EMPTY.WAV", w);
    WavPlay("EMPTY.WAV");
    sm.RunWhilePlaying();
    EXPECT_EQ(SoundPlaying, 0);
    EXPECT_EQ(SoundFile, nullptr);
    SoundStop();
    EXPECT_EQ(SoundFile, nullptr);
  }
}

TEST(WavPlayback, MissingFileIsReportedWithItsPath) {
  SoundMachine sm;
  ASSERT_EQ(SoundDetect(), 0);
  WavPlay("NONE.WAV");
  EXPECT_EQ(SoundPlaying, 0);
  EXPECT_EQ(sm.Errors(), "Can't open " + sm.dir.path() + "/NONE.WAV\n");
}

// Two sounds of constant level: once the second starts, nothing of the first comes out again.
TEST(WavPlayback, NewSoundStopsTheFirstAtOnce) {
  for (Board board : {Board::Pc86, Board::Wss}) {
    SCOPED_TRACE(board == Board::Pc86 ? "86" : "wss");
    SoundMachine sm(ProfileFor(board));
    ASSERT_EQ(SoundDetect(), 0);
    auto level = [](int16_t v, int frames) {
      WavSpec w;
      for (int i = 0; i < frames * 2; ++i) {
        w.data.push_back(static_cast<uint8_t>(v & 0xFF));
        w.data.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
      }
      return w;
    };
    sm.Write("FIRST.WAV", level(10000, 441000));
    sm.Write("SECOND.WAV", level(-20000, 4410));
    WavPlay("FIRST.WAV");
    sm.RunFor(300'000);
    WavPlay("SECOND.WAV");
    const size_t switched = TheMachine().audioLine.Emitted();
    sm.RunWhilePlaying();
    ASSERT_EQ(SoundPlaying, 0);
    sm.RunFor(10'000);
    bool heardSecond = false;
    for (size_t i = switched; i < sm.line.FrameCount(); ++i) {
      ASSERT_LE(sm.line.Left(i), 0) << "the first sound went on at frame " << i - switched;
      heardSecond |= sm.line.Left(i) < -5000;
    }
    EXPECT_TRUE(heardSecond);
    int16_t before = 0;
    for (size_t i = switched - 100; i < switched; ++i) before = std::max(before, sm.line.Left(i));
    EXPECT_GT(before, 2000) << "the first sound was not playing";
  }
}

}  // namespace
