// The kinds of board: where their ports answer at each I/O offset, what the identification and
// control registers give, the WAB-EP's wake-up, the monitor switch, and a machine without a board.
#include <gtest/gtest.h>

#include "board_ports.h"
#include "pc98/machine/machine.h"
#include "support/program_harness.h"
#include "pc98/dos/machine_calls.h"

namespace {

constexpr uint16_t kOffsets[] = {0, 2, 4, 6, 8, 10, 12, 14};

Machine& WithBoard(BoardKind kind, uint8_t offset = 0) {
  Profile p;
  p.board = kind;
  p.boardOffset = offset;
  return FreshMachine(p);
}

}  // namespace

TEST(AcceleratorBoard, IdentificationBoardAnswersAtItsOffset) {
  for (uint16_t o : kOffsets) {
    WithBoard(BoardKind::IdRegister, static_cast<uint8_t>(o));
    for (uint16_t other : kOffsets) {
      EXPECT_EQ(In8(0x51E1 + other), other == o ? 0xC2 : 0xFF) << "board at " << o << ", read at " << other;
      EXPECT_EQ(ChipAtOffset(other).ReadCR(0x27), other == o ? 0xA8 : 0xFF) << o << " " << other;
    }
    // The search's enable write leaves the identification in place; the lock bit then clears.
    Out8(0x42E1 + o, 0x08);
    EXPECT_EQ(In8(0x51E1 + o), 0xC2) << o;
    EXPECT_EQ(In8(0x57E1 + o) & 0x80, 0x80) << o;
    Out8(0x57E1 + o, In8(0x57E1 + o) & 0x7F);
    EXPECT_EQ(In8(0x57E1 + o) & 0x80, 0x00) << o;
    // The miscellaneous output answers at the board's own port and at the default one the search
    // reads.
    EXPECT_EQ(ChipAtOffset(o).In(0x3CC), 0xEF) << o;
    EXPECT_EQ(In8(0x4CE0), 0xEF) << o;
    ChipAtOffset(o).Out(0x3C2, 0xE3);
    EXPECT_EQ(In8(0x4CE0), 0xE3) << o;
  }
}

TEST(AcceleratorBoard, ControlRegisterEchoesAndSwitchesTheMonitor) {
  struct Case {
    BoardKind kind;
    uint8_t value;
    bool showsBoard;
  } cases[] = {
      {BoardKind::ControlRegister, 0x7B, true}, {BoardKind::ControlRegister, 0x7A, false},
      {BoardKind::ControlRegister, 0x00, false}, {BoardKind::IdRegister, 0xFB, true},
      {BoardKind::IdRegister, 0xFA, false},      {BoardKind::Ga98Nb, 0xB3, true},
      {BoardKind::Ga98Nb, 0xB2, false},          {BoardKind::Ga98Nb, 0x7B, false},
  };
  for (const Case& c : cases) {
    for (uint16_t o : {0, 6, 14}) {
      Machine& m = WithBoard(c.kind, static_cast<uint8_t>(o));
      EXPECT_FALSE(m.board->ShowsBoard()) << "at power-on";
      Out8(0x40E1 + o, c.value);
      EXPECT_EQ(In8(0x40E1 + o), c.value);
      EXPECT_EQ(m.board->ShowsBoard(), c.showsBoard) << std::hex << +c.value << " at " << o;
      if (o != 0) {
        EXPECT_EQ(In8(0x40E1), 0xFF);
      }
    }
  }
}

TEST(AcceleratorBoard, BoardsFoundByTheirControlRegisterHaveNoIdentification) {
  for (BoardKind kind : {BoardKind::ControlRegister, BoardKind::Ga98Nb}) {
    for (uint16_t o : {0, 4}) {
      WithBoard(kind, static_cast<uint8_t>(o));
      EXPECT_EQ(In8(0x51E1 + o), 0xFF);
      EXPECT_EQ(ChipAtOffset(o).ReadCR(0x27), 0xA8);
      if (o != 0) {
        EXPECT_EQ(In8(0x4CE0), 0xFF);
      }
    }
  }
}

TEST(AcceleratorBoard, WabEpChipAnswersAfterItsWakeUp) {
  Machine& m = WithBoard(BoardKind::WabEp);
  EXPECT_EQ(kWabEpChip.ReadCR(0x27), 0xFF);
  // A wake-up write outside setup mode does nothing.
  Out8(0x0D02, 0x01);
  Out8(0x46E8, 0x08);
  EXPECT_EQ(kWabEpChip.ReadCR(0x27), 0xFF);

  Out8(0x46E8, 0x18);
  Out8(0x0D02, 0x01);
  Out8(0x46E8, 0x08);
  EXPECT_EQ(kWabEpChip.ReadCR(0x27), 0xA8);
  EXPECT_EQ(In8(0x51E1), 0xFF);
  EXPECT_EQ(In8(0x40E1), 0xFF);
  EXPECT_EQ(ChipAtOffset(0).ReadCR(0x27), 0xFF);

  // One control register behind 0x0F5C (written to show the board) and 0x0F5D (read for the state,
  // written to show the PC-98).
  Out8(0x0F5C, 0x7B);
  EXPECT_EQ(In8(0x0F5D), 0x7B);
  EXPECT_TRUE(m.board->ShowsBoard());
  Out8(0x0F5D, 0x7A);
  EXPECT_EQ(In8(0x0F5D), 0x7A);
  EXPECT_FALSE(m.board->ShowsBoard());
}

TEST(AcceleratorBoard, WithoutABoardEveryBoardPortReadsFF) {
  Machine& m = WithBoard(BoardKind::None);
  EXPECT_EQ(m.board, nullptr);
  for (uint16_t o : kOffsets) {
    EXPECT_EQ(In8(0x51E1 + o), 0xFF);
    EXPECT_EQ(In8(0x40E1 + o), 0xFF);
    Out8(0x40E1 + o, 0x7A);
    EXPECT_EQ(In8(0x40E1 + o), 0xFF);
    for (uint16_t k = 0; k <= 0x1A; ++k) ASSERT_EQ(In8(0x40E0 + o + k * 0x100), 0xFF) << o << " " << k;
  }
  for (uint16_t port = 0x0F40; port <= 0x0F5D; ++port) ASSERT_EQ(In8(port), 0xFF) << port;
  Out8(0x46E8, 0x18);
  Out8(0x0D02, 0x01);
  Out8(0x46E8, 0x08);
  EXPECT_EQ(kWabEpChip.ReadCR(0x27), 0xFF);
  Out8(0x6A, 0x00);
  EXPECT_EQ(PeekB({0, 0xE000}), 0xFF);
}
