// The PC-9801-86 board's YM2608 through its ports: where it answers, how long each write keeps it
// busy, the writes it drops meanwhile (and what they leave unchanged), and the jumper on its I/O
// port A.
#include "sound_ports.h"
#include "pc98/dos/machine_calls.h"

namespace {

// Status reads that show the busy bit before it clears.
int BusyReads(uint16_t port) {
  int reads = 0;
  while (In8(port) & 0x80) ++reads;
  return reads;
}

TEST(Ym2608, AnswersOnlyAtItsOwnPlace) {
  for (uint16_t place : {0x188, 0x288, 0x088}) {
    SCOPED_TRACE(place);
    const std::string settings = "sound=86,86-port=" + std::to_string(place / 0x100) + "88";
    Machine& m = SoundBoardMachine(settings.c_str());
    for (uint16_t other : {0x188, 0x288, 0x088}) {
      if (other == place) continue;
      EXPECT_EQ(In8(other), 0xFF) << "nothing at " << other;
      Out8(other, 0x07);
      Out8(static_cast<uint16_t>(other + 2), 0x3F);
    }
    EXPECT_EQ(m.opna->Register(0x07), 0x00) << "writes elsewhere reach nothing";
    EXPECT_EQ(In8(place) & 0x80, 0) << "idle";
    Out8(place, 0xFF);
    for (int i = 0; i < 4; ++i) Out8(0x5A, 0);
    EXPECT_EQ(In8(static_cast<uint16_t>(place + 2)), 0x01) << "the chip's id register";
    EXPECT_EQ(m.opna->Log().Count(), 0u);
  }
}

// Busy time after each kind of write, in bus accesses of at least 0.6 us: 17 master-clock cycles
// after an address, then what the register written needs.
TEST(Ym2608, EachWriteKeepsTheChipBusyForItsTime) {
  struct Row {
    const char* write;
    int reg;  // -1: the address write itself
    int busyReads;
    size_t unexpected;  // the board uses only the mixer and the timer control
  };
  const Row rows[] = {
      {"address", -1, 3, 0},          {"SSG mixer 0x07", 0x07, 0, 0}, {"timer control 0x27", 0x27, 17, 0},
      {"rhythm key 0x10", 0x10, 119, 1}, {"FM register 0xA4", 0xA4, 9, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.write);
    Machine& m = SoundBoardMachine("sound=86");
    Out8(0x188, static_cast<uint8_t>(row.reg < 0 ? 0x07 : row.reg));
    if (row.reg >= 0) {
      BusyReads(0x188);
      Out8(0x18A, 0x30);
      EXPECT_EQ(m.opna->Register(static_cast<uint8_t>(row.reg)), 0x30);
    }
    EXPECT_EQ(BusyReads(0x188), row.busyReads);
    EXPECT_EQ(m.opna->Log().Count(), row.unexpected);
  }
}

// A write while the chip is busy is dropped and noted: the register, or the address, stays.
TEST(Ym2608, WritesWhileBusyAreDroppedAndChangeNothing) {
  struct Row {
    const char* what;
    int delaysAfterAddress;  // accesses between the address write and the data write
    bool taken;
  };
  const Row rows[] = {
      {"data at once after the address", 0, false},
      {"data after two delay writes", 2, false},
      {"data after three delay writes", 3, true},
      {"data after four delay writes", 4, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Machine& m = SoundBoardMachine("sound=86");
    Out8(0x188, 0x07);
    for (int i = 0; i < row.delaysAfterAddress; ++i) Out8(0x5A, 0);
    Out8(0x18A, 0xBF);
    EXPECT_EQ(m.opna->Register(0x07), row.taken ? 0xBF : 0x00);
    EXPECT_EQ(m.opna->Log().Count(), row.taken ? 0u : 1u);
  }
  // An address written during a data write's busy time is dropped too: the next data write goes
  // to the register addressed before.
  Machine& m = SoundBoardMachine("sound=86");
  Out8(0x188, 0x27);
  BusyReads(0x188);
  Out8(0x18A, 0x30);
  Out8(0x188, 0x07);
  BusyReads(0x188);
  Out8(0x18A, 0x34);
  EXPECT_EQ(m.opna->Register(0x07), 0x00);
  EXPECT_EQ(m.opna->Register(0x27), 0x34);
  EXPECT_EQ(m.opna->Log().Count(), 1u) << "only the address written while busy";
}

// Port A reads the interrupt jumper in bits 7-6 while it is an input; as an output it reads what
// was written to it.
TEST(Ym2608, PortAReadsTheJumper) {
  struct Row {
    int irq;
    uint8_t bits;
  };
  for (const Row row : {Row{3, 0}, Row{13, 1}, Row{10, 2}, Row{12, 3}}) {
    SCOPED_TRACE(row.irq);
    const std::string settings = "sound=86,86-irq=" + std::to_string(row.irq);
    Machine& m = SoundBoardMachine(settings.c_str());
    auto write = [](uint8_t reg, uint8_t value) {
      Out8(0x188, reg);
      BusyReads(0x188);
      Out8(0x18A, value);
      BusyReads(0x188);
    };
    auto read = [](uint8_t reg) {
      Out8(0x188, reg);
      BusyReads(0x188);
      return In8(0x18A);
    };
    write(0x07, 0xBF);  // port A input
    EXPECT_EQ(read(0x0E), row.bits << 6 | 0x3F);
    write(0x07, 0x40);  // port A output
    write(0x0E, 0x15);
    EXPECT_EQ(read(0x0E), 0x15);
    EXPECT_EQ(m.opna->Log().Count(), 1u) << "only the write to port A's register";
  }
}

}  // namespace
