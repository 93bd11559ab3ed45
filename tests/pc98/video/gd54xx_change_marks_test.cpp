// The change marks of the board's display memory and DAC: every way the program writes them marks
// what it wrote, and nothing else marks.
#include <gtest/gtest.h>

#include <functional>

#include "board_ports.h"
#include "pc98/machine/machine.h"
#include "support/program_harness.h"
#include "pc98/dos/machine_calls.h"

namespace {

constexpr uint16_t kWindow = 0xE000;
constexpr uint32_t kPiece = Gd54xxVram::kMarkBytes;
const ChipPorts chip = ChipAtOffset(0);

Gd54xxVram& Vram() { return TheMachine().board->Chip().Vram(); }
const Gd54xxDac& Dac() { return TheMachine().board->Chip().Dac(); }

// A machine whose E000 is the board's window, bank 2 of 16 KB over the whole window.
void BoardOwnsE000() {
  FreshMachine();
  Out8(0x6A, 0x00);
  chip.GR(0x0B, 0x20);
  chip.GR(0x09, 2);
}
constexpr uint32_t kBank2 = 2 * 16384;

}  // namespace

TEST(Gd54xxChangeMarks, EachWriteMarksWhatItWroteAndNothingElse) {
  struct Case {
    const char* what;
    std::function<void()> write;
    uint32_t first, last;  // display memory written, inclusive; first > last: nothing
  } cases[] = {
      {"a byte through the window", [] { PokeB({0x0105, kWindow}, 7); }, kBank2 + 0x105, kBank2 + 0x105},
      {"a block through the window", [] { FarFill({0x0200, kWindow}, 9, 0x300); }, kBank2 + 0x200, kBank2 + 0x4FF},
      {"a copy by the block-transfer engine",
       [] {
         // A few lines of a few bytes 16 apart: all of it inside one marked piece.
         chip.GR(0x20, 15), chip.GR(0x21, 0);
         chip.GR(0x22, 1), chip.GR(0x23, 0);
         chip.GR(0x24, 16), chip.GR(0x25, 0);
         chip.GR(0x26, 16), chip.GR(0x27, 0);
         chip.GR(0x28, 0x00), chip.GR(0x29, 0x10), chip.GR(0x2A, 0x00);  // to 0x1000
         chip.GR(0x2C, 0x00), chip.GR(0x2D, 0x80), chip.GR(0x2E, 0x00);  // from 0x8000
         chip.GR(0x30, 0x00), chip.GR(0x32, 0x0D), chip.GR(0x31, 0x02);
       },
       0x1000, 0x100E},
      {"reads through the window and the ports",
       [] {
         uint8_t bytes[64];
         FarRead({0, kWindow}, bytes, sizeof bytes);
         PeekB({0x10, kWindow});
         chip.ReadCR(0x0C), chip.In(0x3DA), chip.ReadGR(0x31);
       },
       1, 0},
      {"register writes", [] { chip.CR(0x0D, 0x10), chip.GR(0x05, 0x40), chip.SR(0x02, 0x0F); }, 1, 0},
      {"a write with the board's RAM off", [] { chip.Out(0x3C2, 0xE1), PokeB({0, kWindow}, 1); }, 1, 0},
  };
  for (const Case& c : cases) {
    BoardOwnsE000();
    const uint64_t look = Vram().Look();
    c.write();
    const bool wrote = c.first <= c.last;
    EXPECT_EQ(Vram().WrittenSince(look), wrote) << c.what;
    if (!wrote) continue;
    EXPECT_TRUE(Vram().WrittenSince(look, c.first, 1)) << c.what;
    EXPECT_TRUE(Vram().WrittenSince(look, c.last, 1)) << c.what;
    // The pieces before and after the written ones are unmarked.
    EXPECT_FALSE(Vram().WrittenSince(look, 0, c.first / kPiece * kPiece)) << c.what;
    const uint32_t after = (c.last / kPiece + 1) * kPiece;
    EXPECT_FALSE(Vram().WrittenSince(look, after, Vram().Size() - after)) << c.what;
    // A new look sees the same writes as old.
    const uint64_t next = Vram().Look();
    EXPECT_FALSE(Vram().WrittenSince(next)) << c.what;
    EXPECT_TRUE(Vram().WrittenSince(look, c.first, 1)) << c.what;
  }
}

TEST(Gd54xxChangeMarks, WritesBeyondTheFittedMemoryMarkNothing) {
  Profile p;
  p.vramMegabytes = 1;
  FreshMachine(p);
  const uint64_t look = Vram().Look();
  Vram().Write(0x100000, 1);
  Vram().Fill(0x0FFFFF + 1, 2, 64);
  EXPECT_FALSE(Vram().WrittenSince(look));
  Vram().Fill(0x0FFFF0, 3, 64);  // the part inside is written
  EXPECT_TRUE(Vram().WrittenSince(look, 0x0FFFF0, 16));
  EXPECT_FALSE(Vram().WrittenSince(look, 0, 0x0FFF00));
}

TEST(Gd54xxChangeMarks, TheDacCountsOnlyChangesOfWhatTheMonitorGets) {
  FreshMachine();
  uint64_t changes = Dac().Changes();
  SetDac(chip, 5, 10, 20, 30);
  EXPECT_GT(Dac().Changes(), changes);
  changes = Dac().Changes();
  // The same colour again, reads of the table, and the hidden register change nothing shown.
  SetDac(chip, 5, 10, 20, 30);
  chip.Out(0x3C7, 5);
  chip.In(0x3C9), chip.In(0x3C9), chip.In(0x3C9);
  for (int i = 0; i < 4; ++i) chip.In(0x3C6);
  chip.Out(0x3C6, 0xCA);  // to the hidden register
  EXPECT_EQ(Dac().Changes(), changes);
  EXPECT_EQ(Dac().Hidden(), 0xCA);
  // The pixel mask changes every colour the monitor shows.
  chip.Out(0x3C6, 0x0F);
  EXPECT_GT(Dac().Changes(), changes);
}
