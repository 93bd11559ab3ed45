// The chip's register files through their index/data ports: chip identification, the attribute
// flip-flop and CR24, the DAC with its hidden register, the miscellaneous output.
#include <gtest/gtest.h>

#include "board_ports.h"
#include "pc98/machine.h"
#include "support/program_harness.h"

namespace {
const ChipPorts chip = ChipAtOffset(0);
const Gd54xx& Chip() { return TheMachine().board->Chip(); }
}  // namespace

TEST(Gd54xxRegisters, Cr27IdentifiesTheChip) {
  struct Case {
    uint16_t chip;
    uint8_t id;
  } cases[] = {{0x5426, 0x90}, {0x5428, 0x98}, {0x5430, 0xA0}, {0x5434, 0xA8},
               {0x5429, 0x9C}, {0x5436, 0xAC}};
  for (const Case& c : cases) {
    Profile p;
    p.chip = c.chip;
    FreshMachine(p);
    EXPECT_EQ(chip.ReadCR(0x27), c.id) << std::hex << c.chip;
    chip.CR(0x27, 0x00);  // read-only: the write is dropped
    EXPECT_EQ(chip.ReadCR(0x27), c.id) << std::hex << c.chip;
  }
}

TEST(Gd54xxRegisters, IndexAndDataPortsReadBack) {
  FreshMachine();
  chip.SR(0x1F, 0x1C);
  chip.GR(0x0B, 0x21);
  chip.CR(0x13, 0x50);
  EXPECT_EQ(chip.ReadSR(0x1F), 0x1C);
  EXPECT_EQ(chip.ReadGR(0x0B), 0x21);
  EXPECT_EQ(chip.ReadCR(0x13), 0x50);
  EXPECT_EQ(chip.In(0x3C4), 0x1F);
  EXPECT_EQ(chip.In(0x3CE), 0x0B);
  EXPECT_EQ(chip.In(0x3D4), 0x13);
  EXPECT_EQ(Chip().SR(0x1F), 0x1C);
}

TEST(Gd54xxRegisters, AttributeFlipFlopShowsInCr24) {
  FreshMachine();
  chip.In(0x3DA);
  EXPECT_EQ(chip.ReadCR(0x24) & 0x80, 0x00);
  chip.Out(0x3C0, 0x10);  // index: the picture goes off while registers are loaded
  EXPECT_EQ(chip.ReadCR(0x24) & 0x80, 0x80);
  EXPECT_FALSE(Chip().PictureOn());
  chip.Out(0x3C0, 0x41);  // value of AR10
  EXPECT_EQ(chip.ReadCR(0x24) & 0x80, 0x00);
  EXPECT_EQ(Chip().AR(0x10), 0x41);
  EXPECT_EQ(chip.In(0x3C1), 0x41);

  // Left expecting a value, the flip-flop is put back by a read of input status 1.
  chip.Out(0x3C0, 0x12);
  chip.In(0x3DA);
  EXPECT_EQ(chip.ReadCR(0x24) & 0x80, 0x00);
  chip.Out(0x3C0, 0x20);  // index with the palette source bit: picture on
  EXPECT_TRUE(Chip().PictureOn());
  EXPECT_EQ(Chip().AR(0x12), 0x00);
}

TEST(Gd54xxRegisters, FourPixelMaskReadsOpenTheHiddenDacRegister) {
  FreshMachine();
  chip.Out(0x3C6, 0xFF);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(chip.In(0x3C6), 0xFF);
  chip.Out(0x3C6, 0x20);
  EXPECT_EQ(Chip().Dac().Hidden(), 0x20);
  EXPECT_EQ(Chip().Dac().PixelMask(), 0xFF);

  // The write after it goes to the pixel mask again.
  chip.Out(0x3C6, 0xFE);
  EXPECT_EQ(Chip().Dac().PixelMask(), 0xFE);
  EXPECT_EQ(Chip().Dac().Hidden(), 0x20);

  // A fifth read returns the hidden register, and the write after it still reaches it.
  for (int i = 0; i < 4; ++i) chip.In(0x3C6);
  EXPECT_EQ(chip.In(0x3C6), 0x20);
  chip.Out(0x3C6, 0x21);
  EXPECT_EQ(Chip().Dac().Hidden(), 0x21);
  EXPECT_EQ(Chip().Dac().PixelMask(), 0xFE);

  // Another DAC access in between starts the count again.
  chip.Out(0x3C6, 0xFF);
  for (int i = 0; i < 3; ++i) chip.In(0x3C6);
  chip.Out(0x3C8, 0x00);
  chip.In(0x3C6);
  chip.Out(0x3C6, 0x80);
  EXPECT_EQ(Chip().Dac().PixelMask(), 0x80);
  EXPECT_EQ(Chip().Dac().Hidden(), 0x21);
}

TEST(Gd54xxRegisters, DacEntriesTakeSixBitsAndTheIndexMovesOn) {
  FreshMachine();
  chip.Out(0x3C8, 0xFE);
  for (uint8_t v : {0x3F, 0xFF, 0x20, 0x01, 0x02, 0x03}) chip.Out(0x3C9, v);
  EXPECT_EQ(Chip().Dac().Entry(0xFE), (std::array<uint8_t, 3>{0x3F, 0x3F, 0x20}));
  EXPECT_EQ(Chip().Dac().Entry(0xFF), (std::array<uint8_t, 3>{0x01, 0x02, 0x03}));
  chip.Out(0x3C7, 0xFF);
  EXPECT_EQ(chip.In(0x3C9), 0x01);
  EXPECT_EQ(chip.In(0x3C9), 0x02);
  EXPECT_EQ(chip.In(0x3C9), 0x03);
}

TEST(Gd54xxRegisters, MiscellaneousOutputReadsWhatWasWritten) {
  FreshMachine();
  EXPECT_EQ(chip.In(0x3CC), 0xEF);
  chip.Out(0x3C2, 0xE7);
  EXPECT_EQ(chip.In(0x3CC), 0xE7);
  EXPECT_EQ(Chip().MiscOutput(), 0xE7);
}

TEST(Gd54xxRegisters, UnexpectedAccessesAreDroppedAndTheChipCarriesOn) {
  FreshMachine();
  chip.Out(0x3CB, 0x12);
  EXPECT_EQ(chip.In(0x3CB), 0xFF);
  chip.CR(0x24, 0x80);
  EXPECT_EQ(chip.ReadCR(0x24) & 0x80, 0x00);
  chip.CR(0x13, 0x64);
  EXPECT_EQ(chip.ReadCR(0x13), 0x64);
}
