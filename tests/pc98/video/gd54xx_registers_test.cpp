// The chip's register files through their index/data ports: chip identification, the attribute
// flip-flop and CR24, the DAC with its hidden register, the miscellaneous output.
#include <gtest/gtest.h>

#include "board_ports.h"
#include "pc98/machine/machine.h"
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
  chip.SR(0x07, 0x01);  // the 256-colour mode, without which there is no picture at all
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

  // A fifth read returns the hidden register and closes it: the next read and write are the
  // pixel mask's again.
  for (int i = 0; i < 4; ++i) chip.In(0x3C6);
  EXPECT_EQ(chip.In(0x3C6), 0x20);
  EXPECT_EQ(chip.In(0x3C6), 0xFE);
  chip.Out(0x3C6, 0x21);
  EXPECT_EQ(Chip().Dac().PixelMask(), 0x21);
  EXPECT_EQ(Chip().Dac().Hidden(), 0x20);
  chip.Out(0x3C6, 0xFE);

  // Another DAC access in between starts the count again.
  chip.Out(0x3C6, 0xFF);
  for (int i = 0; i < 3; ++i) chip.In(0x3C6);
  chip.Out(0x3C8, 0x00);
  chip.In(0x3C6);
  chip.Out(0x3C6, 0x80);
  EXPECT_EQ(Chip().Dac().PixelMask(), 0x80);
  EXPECT_EQ(Chip().Dac().Hidden(), 0x20);
}

// The picture needs SR07's 256-colour mode: bit 0 the extended modes, bits 1-3 a depth of 8 bits.
TEST(Gd54xxRegisters, OnlyTheTwoHundredFiftySixColourModeMakesAPicture) {
  struct Case {
    uint8_t sr07;
    bool picture;
  };
  for (const Case& c : {Case{0x01, true}, Case{0xF1, true}, Case{0x00, false}, Case{0x03, false},
                        Case{0x07, false}, Case{0x09, false}}) {
    FreshMachine();
    chip.In(0x3DA);
    chip.Out(0x3C0, 0x20);
    chip.SR(0x07, c.sr07);
    EXPECT_EQ(Chip().PictureOn(), c.picture) << std::hex << +c.sr07;
  }
}

// CR11 bit 7 protects CR00-CR07, all but CR07's line compare bit; the chip comes up protected.
TEST(Gd54xxRegisters, Cr11BitSevenProtectsCr00ToCr07) {
  FreshMachine();
  chip.CR(0x01, 0x4F);
  chip.CR(0x07, 0xFF);
  chip.CR(0x08, 0x12);
  EXPECT_EQ(chip.ReadCR(0x01), 0x00) << "written while protected at power-on";
  EXPECT_EQ(chip.ReadCR(0x07), 0x10) << "only the line compare bit";
  EXPECT_EQ(chip.ReadCR(0x08), 0x12);

  chip.CR(0x11, 0x00);
  chip.CR(0x01, 0x4F);
  chip.CR(0x07, 0x3E);
  EXPECT_EQ(chip.ReadCR(0x01), 0x4F);
  EXPECT_EQ(chip.ReadCR(0x07), 0x3E);

  chip.CR(0x11, 0x8C);
  chip.CR(0x00, 0x5F);
  chip.CR(0x07, 0x00);
  EXPECT_EQ(chip.ReadCR(0x00), 0x00);
  EXPECT_EQ(chip.ReadCR(0x07), 0x2E);
  EXPECT_EQ(chip.ReadCR(0x11), 0x8C);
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
