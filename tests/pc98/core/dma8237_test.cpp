// The PC-98's 8237 DMA controller through its ports, as a device on a channel reads from it: the
// bytes each mode moves, where the address runs and wraps, terminal count and the mask after it,
// and what a transfer on one channel leaves alone on the others.
#include <functional>
#include <vector>

#include "pc98/sound/sound_ports.h"
#include "pc98/dos/machine_calls.h"

namespace {

constexpr uint16_t kAddressPort[4] = {0x01, 0x05, 0x09, 0x0D}, kBankPort[4] = {0x27, 0x21, 0x23, 0x25};

// Programs a channel as the program does: mask, mode, bank, flip-flop, address, count, unmask.
void Program(int ch, uint8_t mode, uint32_t linear, uint16_t count, bool unmask = true) {
  Out8(0x15, static_cast<uint8_t>(0x04 | ch));
  Out8(0x17, static_cast<uint8_t>(mode | ch));
  Out8(kBankPort[ch], static_cast<uint8_t>(linear >> 16));
  Out8(0x19, 0);
  Out8(kAddressPort[ch], static_cast<uint8_t>(linear));
  Out8(kAddressPort[ch], static_cast<uint8_t>(linear >> 8));
  Out8(static_cast<uint16_t>(kAddressPort[ch] + 2), static_cast<uint8_t>(count));
  Out8(static_cast<uint16_t>(kAddressPort[ch] + 2), static_cast<uint8_t>(count >> 8));
  if (unmask) Out8(0x15, static_cast<uint8_t>(ch));
}

std::vector<uint8_t> Take(int ch, int most) {
  std::vector<uint8_t> got;
  uint8_t b;
  while (static_cast<int>(got.size()) < most && TheMachine().dma.ReadByte(ch, b)) got.push_back(b);
  return got;
}

struct TransferCase {
  const char* name;
  uint8_t mode;  // without the channel bits
  uint32_t from;
  uint16_t count;
  bool unmask;
  int reads;  // bytes the device asks for
  std::vector<uint8_t> bytes;
  bool maskedAfter;
  uint8_t terminalCount;  // status bits 3-0 at the first read
  uint16_t countAfter;
  uint32_t addressAfter;
  size_t unexpected;
};

// Memory at 0x2FFF8 + i holds i for i < 16, and 0x20000 + i holds 0xA0 + i: the bank's end and
// its start.
const TransferCase kCases[] = {
    // Eight bytes to the end of bank 2, then the address wraps to the bank's start: the bank
    // register does not count. Terminal count masks a channel without auto-initialise.
    {"single_read_wraps_inside_its_bank_and_masks_at_terminal_count", 0x48, 0x2FFF8, 9, true, 20,
     {0, 1, 2, 3, 4, 5, 6, 7, 0xA0, 0xA1}, true, 0x02, 0xFFFF, 0x20002, 0},
    {"auto_initialise_reloads_and_stays_unmasked", 0x58, 0x2FFF8, 3, true, 6, {0, 1, 2, 3, 0, 1}, false, 0x02, 1,
     0x2FFFA, 0},
    {"address_decrement_reads_downwards", 0x68, 0x20003, 3, true, 10, {0xA3, 0xA2, 0xA1, 0xA0}, true, 0x02, 0xFFFF,
     0x2FFFF, 0},
    {"a_masked_channel_gives_nothing", 0x48, 0x2FFF8, 9, false, 5, {}, true, 0x00, 9, 0x2FFF8, 0},
    {"a_channel_that_writes_to_memory_gives_a_reading_device_nothing", 0x44, 0x2FFF8, 9, true, 5, {}, false, 0x00, 9,
     0x2FFF8, 1},
    {"a_cascade_channel_gives_nothing", 0xC8, 0x2FFF8, 9, true, 5, {}, false, 0x00, 9, 0x2FFF8, 1},
    {"part_of_a_block_leaves_the_count_running", 0x48, 0x2FFF8, 9, true, 4, {0, 1, 2, 3}, false, 0x00, 5, 0x2FFFC, 0},
};

class Dma8237Transfers : public ::testing::TestWithParam<TransferCase> {};

TEST_P(Dma8237Transfers, MoveTheBytesTheModeSaysAndLeaveTheOtherChannels) {
  const TransferCase& c = GetParam();
  Machine& m = FreshMachine();
  for (uint32_t i = 0; i < 16; ++i) m.memory.Write8(0x2FFF8 + i, static_cast<uint8_t>(i));
  for (uint32_t i = 0; i < 8; ++i) m.memory.Write8(0x20000 + i, static_cast<uint8_t>(0xA0 + i));
  // Channel 3 is programmed and unmasked beside the one under test; channel 1 is tested.
  Program(3, 0x48, 0x31000, 100);
  Program(1, c.mode, c.from, c.count, c.unmask);
  EXPECT_EQ(Take(1, c.reads), c.bytes);
  EXPECT_EQ(m.dma.Masked(1), c.maskedAfter);
  EXPECT_EQ(In8(0x11) & 0x0F, c.terminalCount);
  EXPECT_EQ(In8(0x11) & 0x0F, 0x00) << "the status read clears terminal count";
  EXPECT_EQ(m.dma.CurrentCount(1), c.countAfter);
  EXPECT_EQ(m.dma.CurrentAddress(1), c.addressAfter);
  EXPECT_EQ(m.dma.Log().Count(), c.unexpected);
  EXPECT_FALSE(m.dma.Masked(3));
  EXPECT_EQ(m.dma.CurrentCount(3), 100);
  EXPECT_EQ(m.dma.CurrentAddress(3), 0x31000u);
  EXPECT_TRUE(m.dma.Masked(0));
  EXPECT_TRUE(m.dma.Masked(2));
}

INSTANTIATE_TEST_SUITE_P(Modes, Dma8237Transfers, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The registers a program reaches besides the transfer: the byte flip-flop of the 16-bit
// registers, the mask commands, the master clear.
TEST(Dma8237, RegisterWritesChangeOnlyWhatTheyName) {
  struct Row {
    const char* what;
    std::function<void()> act;
    uint8_t masks;  // channels 3-0
    uint16_t count1;
  };
  const Row rows[] = {
      {"nothing", [] {}, 0x0D, 0x1234},
      {"single mask sets one channel", [] { Out8(0x15, 0x05); }, 0x0F, 0x1234},
      {"single mask clears one channel", [] { Out8(0x15, 0x00); }, 0x0C, 0x1234},
      {"all masks writes all four", [] { Out8(0x1F, 0x0A); }, 0x0A, 0x1234},
      {"clear masks unmasks all", [] { Out8(0x1D, 0); }, 0x00, 0x1234},
      {"master clear masks all and keeps the counts", [] { Out8(0x1B, 0); }, 0x0F, 0x1234},
      {"one count byte changes the low byte", [] { Out8(0x07, 0x56); }, 0x0D, 0x1256},
      {"the next byte goes to the high byte",
       [] {
         Out8(0x07, 0x56);
         Out8(0x07, 0x78);
       },
       0x0D, 0x7856},
      {"clearing the flip-flop starts at the low byte again",
       [] {
         Out8(0x07, 0x56);
         Out8(0x19, 0);
         Out8(0x07, 0x78);
       },
       0x0D, 0x1278},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Machine& m = FreshMachine();
    Program(1, 0x48, 0x20000, 0x1234);
    row.act();
    uint8_t masks = 0;
    for (int ch = 0; ch < 4; ++ch) masks |= static_cast<uint8_t>(m.dma.Masked(ch) << ch);
    EXPECT_EQ(masks, row.masks);
    EXPECT_EQ(m.dma.CurrentCount(1), row.count1);
    EXPECT_EQ(m.dma.CurrentAddress(1), 0x20000u);
    EXPECT_EQ(m.dma.Log().Count(), 0u);
  }
}

}  // namespace
