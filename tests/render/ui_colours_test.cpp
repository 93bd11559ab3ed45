// The popup colours: the palette entries nearest to white and to black.
#include <gtest/gtest.h>

#include "render/ui_colours.h"
#include "set/set_data.h"
#include "support/program_harness.h"

namespace {

void SetColour(uint8_t group, uint16_t i, uint8_t r, uint8_t g, uint8_t b) {
  ColorTable[group][i][0] = r;
  ColorTable[group][i][1] = g;
  ColorTable[group][i][2] = b;
}

TEST(UiColours, TheFirstOfTwoEqualColoursWins) {
  FreshMachine();
  CurrentSet = 0;
  SetPaletteGroups[0] = 0;
  ColorCount = 12;
  for (uint16_t i = 0; i < ColorCount; ++i) SetColour(0, i, 100, 120, 140);
  SetColour(0, 5, 255, 255, 255);
  SetColour(0, 9, 255, 255, 255);
  ChooseUiColours();
  EXPECT_EQ(TextColour, 5);
}

TEST(UiColours, AGreyBeatsAColourNearerInSum) {
  FreshMachine();
  CurrentSet = 0;
  SetPaletteGroups[0] = 0;
  ColorCount = 2;
  SetColour(0, 0, 255, 255, 0);    // 255 + (0 + 255 + 255) / 3 = 425 from white
  SetColour(0, 1, 200, 200, 200);  // 165 + 0 = 165
  EXPECT_EQ(NearestColour(255, 255, 255), 1);
  // Swapped round, the grey still wins, so the order is not what decides.
  SetColour(0, 0, 200, 200, 200);
  SetColour(0, 1, 255, 255, 0);
  EXPECT_EQ(NearestColour(255, 255, 255), 0);
}

TEST(UiColours, ColoursComeFromTheCurrentSetViewsGroup) {
  FreshMachine();
  ColorCount = 3;
  for (uint8_t g : {0, 4}) {
    SetColour(g, 0, 0, 0, 0);
    SetColour(g, 1, 128, 128, 128);
    SetColour(g, 2, 128, 128, 128);
  }
  SetColour(0, 1, 250, 250, 250);  // white in group 0
  SetColour(4, 2, 250, 250, 250);  // white in group 4
  SetColour(4, 0, 90, 90, 90);
  SetColour(4, 1, 10, 10, 10);  // black in group 4
  SetPaletteGroups[0] = 0;
  SetPaletteGroups[3] = 4;

  CurrentSet = 0;
  ChooseUiColours();
  EXPECT_EQ(TextColour, 1);
  EXPECT_EQ(BackColour, 0);
  CurrentSet = 3;
  ChooseUiColours();
  EXPECT_EQ(TextColour, 2);
  EXPECT_EQ(BackColour, 1);
}

TEST(UiColours, OnlyTheColoursInUseAreCandidates) {
  FreshMachine();
  CurrentSet = 0;
  SetPaletteGroups[0] = 0;
  SetColour(0, 0, 60, 60, 60);
  SetColour(0, 1, 255, 255, 255);  // beyond ColorCount: left over from an earlier set
  ColorCount = 1;
  EXPECT_EQ(NearestColour(255, 255, 255), 0);
  ColorCount = 0;
  EXPECT_EQ(NearestColour(255, 255, 255), 0);
}

TEST(UiColours, OnlyTheLowByteOfASetViewsEntryNamesItsGroup) {
  FreshMachine();
  CurrentSet = 1;
  ColorCount = 2;
  SetColour(2, 0, 0, 0, 0);
  SetColour(2, 1, 255, 255, 255);
  SetPaletteGroups[1] = 0x0302;
  EXPECT_EQ(NearestColour(255, 255, 255), 1);
  // An entry that names no group gives colour 0 instead of reading beyond the table.
  SetPaletteGroups[1] = 0x000C;
  EXPECT_EQ(NearestColour(255, 255, 255), 0);
}

}  // namespace
