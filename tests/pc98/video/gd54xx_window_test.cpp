// The board's 32 KB window at E000: bank registers and their units, dual banks, what lies beyond
// the fitted memory, and the RAM enable bit of the miscellaneous output.
#include <gtest/gtest.h>

#include <vector>

#include "board_ports.h"
#include "pc98/machine/machine.h"
#include "support/program_harness.h"
#include "pc98/dos/machine_calls.h"

namespace {

constexpr uint16_t kWindow = 0xE000;
const ChipPorts chip = ChipAtOffset(0);

Gd54xxVram& Vram() { return TheMachine().board->Chip().Vram(); }

// SR0F for the fitted memory, as the mode set programs it: a 32-bit bus addresses 1 MB, with
// bank switching 2 MB, a 64-bit bus with bank switching 4 MB.
uint8_t MemoryBus(uint8_t megabytes) { return megabytes == 1 ? 0x54 : megabytes == 2 ? 0xB4 : 0xBD; }

// A machine whose E000 belongs to the board: the PC-98 has left 16-colour mode, and the chip
// addresses all its memory.
void BoardOwnsE000(uint8_t megabytes = 4, uint16_t chipNumber = 0x5434) {
  Profile p;
  p.vramMegabytes = megabytes;
  p.chip = chipNumber;
  FreshMachine(p);
  Out8(0x6A, 0x00);
  chip.SR(0x0F, MemoryBus(megabytes));
}

void Banks(uint8_t gr0b, uint8_t gr09, uint8_t gr0a) {
  chip.GR(0x0B, gr0b);
  chip.GR(0x09, gr09);
  chip.GR(0x0A, gr0a);
}

}  // namespace

TEST(Gd54xxWindow, BankRegistersPlaceTheWindow) {
  struct Case {
    uint8_t gr0b, gr09, gr0a;
    uint16_t offset;
    uint32_t address;
  } cases[] = {
      {0x20, 0x03, 0x00, 0x0000, 3 * 16384},                // 16 KB units, one bank for the window
      {0x20, 0x03, 0x00, 0x7FFF, 3 * 16384 + 0x7FFF},
      {0x21, 0x03, 0x09, 0x3FFF, 3 * 16384 + 0x3FFF},       // dual: the lower half through GR09
      {0x21, 0x03, 0x09, 0x4000, 9 * 16384},                // the upper half through GR0A
      {0x21, 0x03, 0x09, 0x7FFF, 9 * 16384 + 0x3FFF},
      {0x00, 0x03, 0x00, 0x0010, 3 * 4096 + 0x10},          // 4 KB units
      {0x01, 0x03, 0x09, 0x4010, 9 * 4096 + 0x10},
      {0x20, 0xFF, 0x00, 0x0000, 0x3FC000},                 // the last 16 KB below 4 MB
  };
  for (const Case& c : cases) {
    BoardOwnsE000();
    Banks(c.gr0b, c.gr09, c.gr0a);
    PokeB({c.offset, kWindow}, 0x5A);
    EXPECT_EQ(Vram().Read(c.address), 0x5A) << std::hex << "GR0B " << +c.gr0b << " offset " << c.offset;
    Vram().Write(c.address, 0xA5);
    EXPECT_EQ(PeekB({c.offset, kWindow}), 0xA5) << std::hex << "GR0B " << +c.gr0b << " offset " << c.offset;
  }
}

TEST(Gd54xxWindow, MemoryBeyondTheFittedSizeReadsFFAndTakesNoWrites) {
  for (uint8_t megabytes : {1, 2, 4}) {
    BoardOwnsE000(megabytes);
    // With one 16 KB-unit bank over the whole window, the last bank inside the memory fills the
    // lower half and the upper half lies beyond the end.
    uint8_t lastBank = static_cast<uint8_t>(megabytes * 64 - 1);
    Banks(0x20, lastBank, 0);
    PokeB({0x3FFF, kWindow}, 0x11);
    PokeB({0x4000, kWindow}, 0x22);
    EXPECT_EQ(PeekB({0x3FFF, kWindow}), 0x11) << +megabytes << " MB";
    EXPECT_EQ(PeekB({0x4000, kWindow}), 0xFF) << +megabytes << " MB";
    if (megabytes < 4) {
      Banks(0x20, static_cast<uint8_t>(lastBank + 1), 0);
      PokeB({0x0000, kWindow}, 0x33);
      EXPECT_EQ(PeekB({0x0000, kWindow}), 0xFF) << +megabytes << " MB";
      // Nothing wrapped round to the start of the memory.
      EXPECT_EQ(Vram().Read(0), 0x00) << +megabytes << " MB";
    }
  }
}

TEST(Gd54xxWindow, TheSignatureTestTellsTheMemorySize) {
  // Bank 0xFF, then 0x7F, in 16 KB units: what the program's memory measurement relies on.
  const char signature[] = "WAB_CHECK_ID";
  for (uint8_t megabytes : {1, 2, 4}) {
    BoardOwnsE000(megabytes);
    int holdsAt = 0;
    for (uint8_t bank : {0xFF, 0x7F}) {
      Banks(0x20, bank, 0);
      FarWrite({0, kWindow}, signature, 12);
      char back[12];
      FarRead({0, kWindow}, back, 12);
      if (std::equal(back, back + 12, signature) && !holdsAt) holdsAt = bank == 0xFF ? 4 : 2;
    }
    EXPECT_EQ(holdsAt ? holdsAt : 1, megabytes);
  }
}

// The memory bus in SR0F says how much of the fitted memory the chip addresses; beyond it the
// memory answers as if it were not there.
TEST(Gd54xxWindow, TheChipAddressesOnlyTheMemoryItsBusIsSetFor) {
  struct Case {
    uint8_t sr0f;
    uint32_t addressed;
  };
  for (const Case& c : {Case{0x54, 1u << 20}, Case{0xB4, 2u << 20}, Case{0xBD, 4u << 20}, Case{0x08, 512u << 10}}) {
    BoardOwnsE000(4);
    chip.SR(0x0F, c.sr0f);
    for (uint32_t bank : {c.addressed / 16384 - 1, c.addressed / 16384}) {
      if (bank > 0xFF) continue;
      Banks(0x20, static_cast<uint8_t>(bank), 0);
      PokeB({0x10, kWindow}, 0x66);
      const bool inside = bank * 16384 < c.addressed;
      EXPECT_EQ(PeekB({0x10, kWindow}), inside ? 0x66 : 0xFF) << std::hex << "SR0F " << +c.sr0f << " bank " << bank;
    }
  }
}

// A bank register decodes only the bits that reach the chip's largest memory.
TEST(Gd54xxWindow, BankRegistersDecodeTheBitsTheChipHas) {
  struct Case {
    uint16_t chip;
    uint8_t gr0b, gr09;
    uint32_t address;
  };
  for (const Case& c : {Case{0x5434, 0x20, 0xFF, 0x3FC000}, Case{0x5428, 0x20, 0xFF, 0x1FC000},
                        Case{0x5430, 0x20, 0x80, 0x000000}, Case{0x5426, 0x00, 0xFF, 0x0FF000},
                        Case{0x5434, 0x00, 0xFF, 0x0FF000}}) {
    BoardOwnsE000(c.chip == 0x5434 ? 4 : 2, c.chip);
    Banks(c.gr0b, c.gr09, 0);
    PokeB({0x20, kWindow}, 0x77);
    EXPECT_EQ(Vram().Read(c.address + 0x20), 0x77) << std::hex << c.chip << " GR09 " << +c.gr09;
  }
}

TEST(Gd54xxWindow, BlockAccessesSplitAtTheDualBankBoundary) {
  BoardOwnsE000();
  Banks(0x21, 5, 9);
  std::vector<uint8_t> bytes(0x100);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i + 1);
  FarWrite({0x3F80, kWindow}, bytes.data(), bytes.size());
  for (size_t i = 0; i < 0x80; ++i) ASSERT_EQ(Vram().Read(5 * 16384 + 0x3F80 + i), bytes[i]) << i;
  for (size_t i = 0x80; i < 0x100; ++i) ASSERT_EQ(Vram().Read(9 * 16384 + i - 0x80), bytes[i]) << i;

  std::vector<uint8_t> back(0x100);
  FarRead({0x3F80, kWindow}, back.data(), back.size());
  EXPECT_EQ(back, bytes);

  FarFill({0x3FFE, kWindow}, 0xC3, 4);
  EXPECT_EQ(Vram().Read(5 * 16384 + 0x3FFE), 0xC3);
  EXPECT_EQ(Vram().Read(5 * 16384 + 0x3FFF), 0xC3);
  EXPECT_EQ(Vram().Read(9 * 16384 + 0), 0xC3);
  EXPECT_EQ(Vram().Read(9 * 16384 + 1), 0xC3);
  EXPECT_EQ(Vram().Read(9 * 16384 + 2), bytes[0x82]);
}

TEST(Gd54xxWindow, AnswersOnlyWhileTheBoardRamIsEnabled) {
  BoardOwnsE000();
  Banks(0x20, 0, 0);
  EXPECT_EQ(chip.In(0x3CC) & 0x02, 0x02);  // enabled at power-on
  PokeB({0, kWindow}, 0x44);
  chip.Out(0x3C2, 0xE1);
  EXPECT_EQ(PeekB({0, kWindow}), 0xFF);
  PokeB({0, kWindow}, 0x55);
  uint8_t block[4];
  FarRead({0, kWindow}, block, 4);
  EXPECT_EQ(block[0], 0xFF);
  chip.Out(0x3C2, 0xE3);
  EXPECT_EQ(PeekB({0, kWindow}), 0x44);
}
