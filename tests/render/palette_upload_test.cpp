// Loading a palette group into the board's colour table.
#include <gtest/gtest.h>

#include "pc98/machine/machine.h"
#include "render/ui_colours.h"
#include "render/compose_fixture.h"

namespace {

using namespace compose_fixture;

// Entry i of the board's DAC, 6 bits a component.
std::array<uint8_t, 3> Dac(uint8_t i) { return TheMachine().board->Chip().Dac().Entry(i); }

void SetDac(uint8_t i, uint8_t r, uint8_t g, uint8_t b) {
  const uint8_t rgb[3] = {r, g, b};
  SetDacEntry(rgb, i);
}

TEST(PaletteUpload, LoadsTheColoursInUseOfOneGroupAndKeepsTheRest) {
  ASSERT_TRUE(StartMachine());
  SetDac(20, 4, 8, 12);
  SetDac(255, 255, 255, 255);
  ColorCount = 20;
  for (uint16_t i = 0; i < ColorCount; ++i) {
    for (int g = 0; g < kPaletteGroups; ++g) {
      ColorTable[g][i][0] = static_cast<uint8_t>(4 * i);
      ColorTable[g][i][1] = static_cast<uint8_t>(20 * g);
      ColorTable[g][i][2] = static_cast<uint8_t>(252 - 4 * i);
    }
  }
  CurrentSet = 2;
  SetPaletteGroups[2] = 3;
  UploadPalette(3);
  for (uint8_t i = 0; i < ColorCount; ++i) {
    const std::array<uint8_t, 3> want = {static_cast<uint8_t>(i), 15, static_cast<uint8_t>(63 - i)};
    EXPECT_EQ(Dac(i), want) << int(i);
  }
  EXPECT_EQ(Dac(20), (std::array<uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(Dac(255), (std::array<uint8_t, 3>{63, 63, 63}));
}

TEST(PaletteUpload, ChoosesThePopupColoursAgain) {
  ASSERT_TRUE(StartMachine());
  ColorCount = 3;
  const uint8_t colours[3][3] = {{128, 128, 128}, {250, 250, 250}, {5, 5, 5}};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) ColorTable[6][i][k] = colours[i][k];
  CurrentSet = 0;
  SetPaletteGroups[0] = 6;
  UploadPalette(6);
  EXPECT_EQ(TextColour, 1);
  EXPECT_EQ(BackColour, 2);
}

TEST(PaletteUpload, AGroupBeyondTheTenIsIgnored) {
  ASSERT_TRUE(StartMachine());
  SetDac(0, 40, 40, 40);
  ColorCount = 16;
  UploadPalette(10);
  EXPECT_EQ(Dac(0), (std::array<uint8_t, 3>{10, 10, 10}));
}

}  // namespace
