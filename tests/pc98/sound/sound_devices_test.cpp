// The sound hardware driven through its ports with a stepped clock: the PC-9801-86 FIFO's rate and
// threshold interrupt, the YM2608's busy time and jumper, the 8237's transfers and terminal count,
// and the CS4231's initialisation, mode change, count and interrupt.
#include <gtest/gtest.h>

#include "pc98/machine/machine.h"
#include "support/program_harness.h"
#include "pc98/dos/machine_calls.h"

namespace {

bool Requested(int line) { return TheMachine().interrupts.controllers.In(line < 8 ? 0 : 2) >> (line & 7) & 1; }

Profile WithSound(const char* settings) {
  Profile p;
  EXPECT_EQ(ApplyProfileSettings(p, settings), "");
  return p;
}

TEST(Pcm86Fifo, InterruptsWhenItDrainsToTheThresholdAtTheProgrammedRate) {
  Machine& m = FreshMachine(WithSound("sound=86,86-irq=12"));
  Out8(0xA468, 0x08);
  Out8(0xA468, 0x02);  // 22050 Hz
  Out8(0xA46A, 0xB2);  // 16-bit stereo: 4 bytes a frame
  Out8(0xA468, 0x22);
  Out8(0xA46A, 0x1F);  // threshold (0x1F + 1) * 128 = 4096 bytes
  for (int i = 0; i < 8192; ++i) Out8(0xA46C, 0);
  Out8(0xA468, 0xA2);  // play, interrupt on
  EXPECT_EQ(m.pcm86->Level(), 8192u);
  // 1024 frames to drain 4096 bytes: 46.44 ms at 22050 Hz.
  m.clock.Advance(46'400);
  EXPECT_FALSE(m.pcm86->Step());
  EXPECT_FALSE(Requested(12));
  EXPECT_EQ(In8(0xA468) & 0x10, 0);
  m.clock.Advance(100);
  EXPECT_TRUE(m.pcm86->Step());
  EXPECT_TRUE(Requested(12));
  EXPECT_EQ(m.pcm86->Level(), 4096u);
  EXPECT_EQ(In8(0xA468) & 0x10, 0x10);
  Out8(0xA468, In8(0xA468) & ~0x10);
  EXPECT_EQ(In8(0xA468) & 0x10, 0);
  // The FIFO holds 32 KB and takes nothing more.
  for (int i = 0; i < 40000; ++i) Out8(0xA46C, 1);
  EXPECT_EQ(m.pcm86->Level(), 32768u);
  EXPECT_EQ(m.pcm86->Log().Count(), 1u);
  // A reset empties it.
  Out8(0xA468, 0x08);
  EXPECT_EQ(m.pcm86->Level(), 0u);
}

TEST(Ym2608, DataWritesKeepTheChipBusyAndItsPortAReadsTheJumper) {
  Machine& m = FreshMachine(WithSound("sound=86,86-port=288,86-irq=10"));
  EXPECT_EQ(In8(0x188), 0xFF) << "nothing at the other places";
  Out8(0x288, 0x07);
  Out8(0x28A, 0xBF);  // port A input
  Out8(0x288, 0x0E);
  EXPECT_EQ(In8(0x28A) >> 6, 2) << "INT41, IRQ 10";
  Out8(0x288, 0x10);
  Out8(0x28A, 0x00);  // the rhythm register: busy for hundreds of cycles
  int busyReads = 0;
  while (In8(0x288) & 0x80) ++busyReads;
  EXPECT_GT(busyReads, 60);
  Out8(0x288, 0x27);
  Out8(0x28A, 0x30);
  Out8(0x288, 0x07);  // too soon after a data write: dropped
  EXPECT_EQ(m.opna->Log().Count(), 2u) << "the write to 0x10 and the write while busy";
  EXPECT_EQ(m.opna->Register(0x27), 0x30);
}

TEST(Dma8237, MovesCountPlusOneBytesInsideItsBankThenMasksTheChannel) {
  Machine& m = FreshMachine();
  for (uint32_t i = 0; i < 16; ++i) m.memory.Write8(0x2FFF8 + i, static_cast<uint8_t>(i));
  m.memory.Write8(0x20000, 0xAA);
  Out8(0x15, 0x04 + 1);
  Out8(0x17, 0x49);  // channel 1: single, read from memory, no auto-initialise
  Out8(0x21, 0x02);  // bank 2
  Out8(0x19, 0);
  Out8(0x05, 0xF8);
  Out8(0x05, 0xFF);
  Out8(0x07, 9);
  Out8(0x07, 0);  // 10 bytes
  Out8(0x15, 1);
  std::vector<uint8_t> got;
  for (uint8_t b; m.dma.ReadByte(1, b);) got.push_back(b);
  // Eight bytes to the end of the bank, then the address wraps to its start: the bank register
  // does not count.
  EXPECT_EQ(got, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 0xAA, m.memory.Read8(0x20001)}));
  EXPECT_TRUE(m.dma.Masked(1));
  EXPECT_EQ(In8(0x11) & 0x0F, 0x02) << "terminal count of channel 1";
  EXPECT_EQ(In8(0x11) & 0x0F, 0x00) << "cleared by the read";
  // A channel programmed to write to memory gives a reading device nothing.
  Out8(0x17, 0x45);
  Out8(0x15, 1);
  uint8_t b;
  EXPECT_FALSE(m.dma.ReadByte(1, b));
  EXPECT_EQ(m.dma.Log().Count(), 1u);
}

TEST(Cs4231, ChangesFormatOnlyInModeChangeAndInterruptsAfterTheCount) {
  Machine& m = FreshMachine(WithSound("sound=wss,wss-dma=1,wss-irq=12"));
  Out8(0xF40, 0x22);  // IRQ 12, channel 1
  EXPECT_EQ(In8(0xF44) & 0x40, 0x40) << "MCE is set at power-up";
  Out8(0xF44, 0x08);
  Out8(0xF45, 0x0B);  // format without mode change: ignored
  EXPECT_EQ(m.codec->Register(8), 0x00);
  Out8(0xF44, 0x48);
  Out8(0xF45, 0x0B);  // 44100 Hz 8-bit mono, a new clock
  int initReads = 0;
  while (In8(0xF44) & 0x80) ++initReads;
  EXPECT_GT(initReads, 0);
  Out8(0xF44, 0x49);
  Out8(0xF45, 0x05);
  Out8(0xF44, 0x0E);
  Out8(0xF45, 0x00);
  Out8(0xF44, 0x0F);
  Out8(0xF45, 0x09);  // interrupt after 10 samples
  Out8(0xF44, 0x0A);
  Out8(0xF45, 0x02);
  Out8(0xF44, 0x20);  // mode change off, requests held while INT is pending
  EXPECT_TRUE(m.codec->Playing());
  // The DMA gives 64 bytes from 0x30000.
  Out8(0x17, 0x49);
  Out8(0x21, 0x03);
  Out8(0x19, 0);
  Out8(0x05, 0);
  Out8(0x05, 0);
  Out8(0x07, 63);
  Out8(0x07, 0);
  Out8(0x15, 1);
  EXPECT_EQ(In8(0x11) & 0x20, 0x20) << "the codec requests on channel 1";
  m.clock.Advance(226);  // 9.97 frames at 44100 Hz
  EXPECT_FALSE(m.codec->Step());
  m.clock.Advance(2);
  EXPECT_TRUE(m.codec->Step());
  EXPECT_TRUE(Requested(12));
  EXPECT_EQ(In8(0xF46) & 0x01, 0x01);
  EXPECT_FALSE(m.codec->Requesting(1)) << "TRD holds requests while INT is pending";
  EXPECT_EQ(m.dma.CurrentCount(1), 63 - 10);
  Out8(0xF46, 0);
  EXPECT_EQ(In8(0xF46) & 0x01, 0x00);
  EXPECT_TRUE(m.codec->Requesting(1));
}

}  // namespace
