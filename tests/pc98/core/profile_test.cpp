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

TEST(Profile, RejectsWhatDoesNotParse) {
  const char* bad[] = {"vram=3", "board-offset=5", "nosuch=1", "ems", "chip=5420", "ems-version=5.0", "heap=x"};
  for (const char* setting : bad) {
    Profile p;
    EXPECT_NE(ApplyProfileSettings(p, setting), "") << setting;
  }
}
