// The PC-98's own display bits: who holds segment E000 (port 0x6A), the graphics BIOS on/off
// functions and the work-area byte that follows them, the GDC's vertical-sync bit.
#include <gtest/gtest.h>

#include "board_ports.h"
#include "pc98/dos/machine_calls.h"
#include "pc98/machine/machine.h"
#include "support/program_harness.h"

namespace {

constexpr FarPtr kE000{0, 0xE000};

void GraphicsBios(uint8_t ah) {
  Registers r;
  r.SetAh(ah);
  Int86(0x18, r);
}

uint8_t GraphicsStateByte() { return PeekB(FarPtr::FromLinear(kGraphicsStateByte)); }

}  // namespace

TEST(Pc98Graphics, SixteenColourModeGivesE000ToTheAnaloguePlane) {
  Machine& m = FreshMachine();
  Gd54xxVram& vram = m.board->Chip().Vram();
  ChipAtOffset(0).GR(0x09, 0);
  PokeB(kE000, 0x12);
  EXPECT_EQ(PeekB(kE000), 0x12);
  EXPECT_EQ(vram.Read(0), 0x00);

  Out8(0x6A, 0x00);  // 8-colour mode: the board's window takes the segment
  EXPECT_EQ(PeekB(kE000), 0x00);
  PokeB(kE000, 0x34);
  EXPECT_EQ(vram.Read(0), 0x34);

  Out8(0x6A, 0x01);  // 16-colour mode again: the plane's byte is still there
  EXPECT_EQ(PeekB(kE000), 0x12);
  EXPECT_TRUE(m.analoguePlane->HoldsSegment());
}

TEST(Pc98Graphics, DetectionsComplementTestSeesThePlaneOnlyWhereItIs) {
  struct Case {
    bool plane;
    BoardKind board;
    bool answers;  // a written complement reads back
  } cases[] = {
      {true, BoardKind::None, true},
      {false, BoardKind::None, false},
      {false, BoardKind::IdRegister, true},  // the board's RAM is enabled at power-on
  };
  for (const Case& c : cases) {
    Profile p;
    p.analoguePlane = c.plane;
    p.board = c.board;
    FreshMachine(p);
    uint8_t old = PeekB(kE000);
    PokeB(kE000, static_cast<uint8_t>(~old));
    EXPECT_EQ(PeekB(kE000) == static_cast<uint8_t>(~old), c.answers) << c.plane << " " << int(c.board);
    // Asking for 16-colour mode gives the segment to the plane only where there is one.
    Out8(0x6A, 0x01);
    EXPECT_EQ(TheMachine().analoguePlane->HoldsSegment(), c.plane) << c.plane << " " << int(c.board);
  }
}

TEST(Pc98Graphics, GraphicsBiosTurnsTheDisplayOnAndOff) {
  for (bool on : {true, false}) {
    Profile p;
    p.graphicsOn = on;
    FreshMachine(p);
    PokeB(FarPtr::FromLinear(kGraphicsStateByte), static_cast<uint8_t>(GraphicsStateByte() | 0x05));
    EXPECT_EQ(GraphicsStateByte() & 0x80, on ? 0x80 : 0x00);
    GraphicsBios(0x41);
    EXPECT_EQ(GraphicsStateByte(), 0x05);
    GraphicsBios(0x40);
    EXPECT_EQ(GraphicsStateByte(), 0x85);
  }
}

TEST(Pc98Graphics, VsyncBitComesAndGoesWhileTheProgramPolls) {
  FreshMachine();
  // Two vertical retraces, as WaitVsync waits for them, without a yield point in the loop.
  int reads = 0;
  for (int n = 0; n < 2; ++n) {
    while ((In8(0xA0) & 0x20) && reads < 100000) ++reads;
    while (!(In8(0xA0) & 0x20) && reads < 100000) ++reads;
  }
  EXPECT_LT(reads, 100000);
  EXPECT_GT(reads, 1000);  // a frame is many reads long
}

TEST(Pc98Graphics, VsyncBitFollowsMachineTime) {
  Machine& m = FreshMachine();
  int set = 0, clear = 0;
  // Sample a frame and a half in steps of 500 us of machine time.
  for (int i = 0; i < 54; ++i) {
    (In8(0xA0) & 0x20 ? set : clear)++;
    m.clock.Advance(500);
  }
  EXPECT_GT(set, 0);
  EXPECT_GT(clear, set);
}
