// The WAV sounds of the real set 2ranmas (named in lower case by its FKiSS configuration, upper
// case on disk) played on each board: the line carries each file's samples at the rate the board
// plays it.
#include "sound_fixture.h"

namespace {

struct RealSound {
  const char* name;
  double rate86, rateWss;  // 8000 Hz is not in the 86 board's table: it plays at 44100
};

const RealSound kSounds[] = {{"drip.wav", 44100, 8000}, {"grunt2.wav", 44100, 8000}, {"splash.wav", 11025, 11025}};

TEST(RealSetSounds, TwoRanmasWavFilesPlayAsTheyAre) {
  SKIP_WITHOUT_KISS_SETS();
  const std::string set = KissSetsDir() + "/2ranmas";
  for (Board board : {Board::Pc86, Board::Wss}) {
    for (const RealSound& s : kSounds) {
      SCOPED_TRACE(std::string(s.name) + (board == Board::Pc86 ? " on the 86 board" : " on WSS"));
      SoundMachine sm(ProfileFor(board));
      std::snprintf(CnfDirectory, sizeof CnfDirectory, "%s/", set.c_str());
      ASSERT_EQ(SoundDetect(), 0);
      std::string upper = s.name;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      const std::string bytes = ReadWholeFile(set + "/" + upper);
      ASSERT_EQ(bytes.substr(36, 4), "data") << "a plain 44-byte header";
      WavSpec w;
      w.channels = 1;
      w.bits = 8;
      const uint32_t length = static_cast<uint8_t>(bytes[40]) | static_cast<uint8_t>(bytes[41]) << 8 |
                              static_cast<uint8_t>(bytes[42]) << 16;
      ASSERT_LE(44 + length, bytes.size());
      w.data.assign(bytes.begin() + 44, bytes.begin() + 44 + length);

      WavPlay(s.name);
      ASSERT_EQ(SoundPlaying, 1) << sm.Errors();
      const size_t start = TheMachine().audioLine.Emitted();
      sm.RunWhilePlaying();
      EXPECT_EQ(SoundPlaying, 0);
      sm.RunFor(10'000);
      ExpectLine(sm.line, start, AsPlayed(w, w.data.size(), BoardGain(board)),
                 board == Board::Pc86 ? s.rate86 : s.rateWss, board == Board::Pc86 && s.rate86 == 44100 ? 0 : 2);
    }
  }
}

}  // namespace
