// The --machine settings.
#include <gtest/gtest.h>

#include "pc98/core/profile.h"

TEST(Profile, AppliesSettings) {
  Profile p;
  EXPECT_EQ(ApplyProfileSettings(p, "ems=0,board=wab-ep,vram=1,heap=200,chip=5430,board-offset=4"), "");
  EXPECT_FALSE(p.emsPresent);
  EXPECT_EQ(p.board, BoardKind::WabEp);
  EXPECT_EQ(p.vramMegabytes, 1);
  EXPECT_EQ(p.heapBytes, 200u * 1024);
  EXPECT_EQ(p.chip, 0x5430);
  EXPECT_EQ(p.boardOffset, 4);
}

struct BadSetting {
  const char* settings;
  const char* message;
};

void PrintTo(const BadSetting& c, std::ostream* os) { *os << c.settings; }

class BadSettings : public ::testing::TestWithParam<BadSetting> {};

// Each bad key or value is named with what is wrong with it, and nothing of the setting is taken.
TEST_P(BadSettings, SayWhatIsWrong) {
  const BadSetting& c = GetParam();
  Profile p;
  EXPECT_EQ(ApplyProfileSettings(p, c.settings), c.message);
  const Profile defaults;
  EXPECT_EQ(p.vramMegabytes, defaults.vramMegabytes);
  EXPECT_EQ(p.boardOffset, defaults.boardOffset);
  EXPECT_EQ(p.chip, defaults.chip);
  EXPECT_EQ(p.emsVersion, defaults.emsVersion);
  EXPECT_EQ(p.heapBytes, defaults.heapBytes);
  EXPECT_EQ(p.sound, defaults.sound);
  EXPECT_EQ(p.emsPresent, defaults.emsPresent);
  EXPECT_EQ(p.board86Port, defaults.board86Port);
  EXPECT_EQ(p.wssDma, defaults.wssDma);
}

INSTANTIATE_TEST_SUITE_P(
    Profile, BadSettings,
    ::testing::Values(BadSetting{"ems", "machine setting without a value: ems"},
                      BadSetting{"nosuch=1", "unknown machine setting: nosuch"},
                      BadSetting{"=1", "unknown machine setting: "},
                      BadSetting{"VRAM=2", "unknown machine setting: VRAM"},
                      BadSetting{"vram=3", "bad value for machine setting vram: 3"},
                      BadSetting{"vram=", "bad value for machine setting vram: "},
                      BadSetting{"board-offset=5", "bad value for machine setting board-offset: 5"},
                      BadSetting{"board-offset=16", "bad value for machine setting board-offset: 16"},
                      BadSetting{"chip=5420", "bad value for machine setting chip: 5420"},
                      BadSetting{"ems-version=5.0", "bad value for machine setting ems-version: 5.0"},
                      BadSetting{"heap=x", "bad value for machine setting heap: x"},
                      BadSetting{"heap=577", "bad value for machine setting heap: 577"},
                      BadSetting{"ems=maybe", "bad value for machine setting ems: maybe"},
                      BadSetting{"sound=sb", "bad value for machine setting sound: sb"},
                      BadSetting{"wss-dma=2", "bad value for machine setting wss-dma: 2"},
                      BadSetting{"86-port=100", "bad value for machine setting 86-port: 100"}));
