// The WSS board's CS4231 through its index, data and status ports: what each register write
// changes and what it leaves alone (mode change, initialisation, read-only registers), and
// playback fed by the DMA controller that interrupts after the programmed count of samples.
#include <array>
#include <functional>

#include "sound_ports.h"
#include "pc98/dos/machine_calls.h"

namespace {

void Write(uint8_t index, uint8_t value) {
  Out8(0xF44, index);
  Out8(0xF45, value);
}

std::array<uint8_t, 32> Registers() {
  std::array<uint8_t, 32> r{};
  for (int i = 0; i < 32; ++i) r[i] = TheMachine().codec->Register(i);
  return r;
}

int InitReads() {
  int reads = 0;
  while (In8(0xF44) & 0x80) ++reads;
  return reads;
}

struct RegisterCase {
  const char* name;
  std::function<void()> act;
  // The registers after, as a change of the registers before.
  std::function<void(std::array<uint8_t, 32>&)> expect;
  size_t unexpected = 0;
  int initReads = 0;  // status reads answering INIT right after
  bool playing = false;
  uint16_t currentCount = 0;
};

const RegisterCase kRegisterCases[] = {
    {"format_without_mode_change_is_ignored",
     [] {
       Out8(0xF44, 0x00);  // MCE off
       Write(0x08, 0x0B);
     },
     [](auto&) {}, 1},
    {"format_with_mode_change_and_a_new_clock_initialises", [] { Write(0x48, 0x0B); },
     [](auto& r) { r[8] = 0x0B; }, 0, 3},
    {"format_with_mode_change_and_the_same_clock_does_not",
     [] {
       Write(0x48, 0x50);  // stereo 16-bit, clock bits as at power-up
     },
     [](auto& r) { r[8] = 0x50; }},
    {"playback_enable_changes_without_mode_change",
     [] {
       Out8(0xF44, 0x00);
       Write(0x09, 0x09);
     },
     [](auto& r) { r[9] = 0x09; }, 0, 0, true},
    {"other_interface_bits_need_mode_change",
     [] {
       Out8(0xF44, 0x00);
       Write(0x09, 0x04);
     },
     [](auto&) {}, 1},
    {"interface_with_mode_change_takes_every_bit", [] { Write(0x49, 0x05); }, [](auto& r) { r[9] = 0x05; }},
    {"mode_and_id_keeps_only_mode_2", [] { Write(0x0C, 0xC7); }, [](auto& r) { r[12] = 0x40; }},
    {"read_only_registers_ignore_writes",
     [] {
       Write(0x0C, 0x40);  // mode 2 reaches registers above 15
       Write(0x0B, 0xFF);
       Write(0x19, 0x00);
     },
     [](auto& r) { r[12] = 0x40; }, 2},
    {"an_index_above_15_in_mode_1_is_noted", [] { Write(0x10, 0x80); }, [](auto& r) { r[16] = 0x80; }, 1},
    {"the_lower_count_loads_the_current_count",
     [] {
       Write(0x0E, 0x12);
       Write(0x0F, 0x34);
     },
     [](auto& r) {
       r[14] = 0x12;
       r[15] = 0x34;
     },
     0, 0, false, 0x1234},
    {"output_and_pin_control_take_their_values",
     [] {
       Write(0x06, 0x07);
       Write(0x07, 0x87);
       Write(0x0A, 0x02);
     },
     [](auto& r) {
       r[6] = 0x07;
       r[7] = 0x87;
       r[10] = 0x02;
     }},
};

class Cs4231Registers : public ::testing::TestWithParam<RegisterCase> {};

TEST_P(Cs4231Registers, ChangeWhatTheyShouldAndNothingElse) {
  const RegisterCase& c = GetParam();
  Machine& m = SoundBoardMachine("sound=wss,wss-dma=1,wss-irq=12");
  EXPECT_EQ(In8(0xF44) & 0x40, 0x40) << "MCE is set at power-up";
  std::array<uint8_t, 32> expected = Registers();
  c.act();
  EXPECT_EQ(InitReads(), c.initReads);
  c.expect(expected);
  EXPECT_EQ(Registers(), expected);
  EXPECT_EQ(m.codec->Log().Count(), c.unexpected);
  EXPECT_EQ(In8(0xF46), 0x00) << "no interrupt, no sample error";
  EXPECT_EQ(m.codec->Playing(), c.playing);
  EXPECT_EQ(m.codec->CurrentCount(), c.currentCount);
}

INSTANTIATE_TEST_SUITE_P(Writes, Cs4231Registers, ::testing::ValuesIn(kRegisterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Mode change off with playback enabled starts playback: the codec requests bytes on its DMA
// channel, plays the frames due, and after count + 1 samples sets INT, raises its line and, with
// TRD, holds its requests until the status port is written.
TEST(Cs4231, InterruptsAfterTheCountAndHoldsRequestsUntilTheStatusWrite) {
  struct Row {
    const char* format;
    uint8_t formatByte;
    int bytesPerFrame;
    uint64_t tenFramesMicros;  // at the format's rate, just past ten frames
  };
  const Row rows[] = {
      {"8-bit mono at 44100 Hz", 0x0B, 1, 228},
      {"16-bit stereo at 44100 Hz", 0x5B, 4, 228},
      {"8-bit stereo at 22050 Hz", 0x17, 2, 455},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.format);
    Machine& m = SoundBoardMachine("sound=wss,wss-dma=1,wss-irq=12");
    Write(0x48, row.formatByte);
    InitReads();
    Write(0x49, 0x05);
    Write(0x4E, 0x00);
    Write(0x4F, 0x09);  // interrupt after 10 samples
    Write(0x4A, 0x02);
    EXPECT_FALSE(m.codec->Playing()) << "not while MCE is set";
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
    EXPECT_EQ(In8(0x11) & 0xF0, 0x20) << "the codec requests on channel 1 alone";
    m.clock.Advance(row.tenFramesMicros - 5);
    EXPECT_FALSE(m.codec->Step());
    EXPECT_FALSE(Requested(12));
    EXPECT_EQ(In8(0xF46), 0x00);
    m.clock.Advance(5);
    EXPECT_TRUE(m.codec->Step());
    EXPECT_TRUE(Requested(12));
    EXPECT_EQ(In8(0xF46), 0x01);
    EXPECT_EQ(m.codec->Register(24), 0x10) << "the playback interrupt";
    EXPECT_FALSE(m.codec->Requesting(1)) << "TRD holds requests while INT is pending";
    EXPECT_EQ(m.dma.CurrentCount(1), 63 - 10 * row.bytesPerFrame);
    EXPECT_EQ(m.codec->CurrentCount(), 9) << "reloaded from the base count";
    Out8(0xF46, 0);
    EXPECT_EQ(In8(0xF46), 0x00);
    EXPECT_EQ(m.codec->Register(24), 0x00);
    EXPECT_TRUE(m.codec->Requesting(1));
    EXPECT_EQ(m.codec->Log().Count(), 0u);
  }
}

}  // namespace
