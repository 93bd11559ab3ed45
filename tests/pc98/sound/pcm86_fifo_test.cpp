// The PC-9801-86 board's PCM FIFO through its ports: what each register write changes and what it
// leaves alone, and the interrupt when the playing FIFO drains to its threshold at the rate and
// sample layout programmed.
#include <functional>
#include <ostream>

#include "sound_ports.h"
#include "pc98/dos/machine_calls.h"

namespace {

// Everything of the FIFO a program can see or hear of.
struct FifoState {
  size_t level, threshold;
  bool playing;
  uint32_t rateHz;
  uint8_t control, dac;
  size_t unexpected;
  bool requested;

  bool operator==(const FifoState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FifoState& s) {
  return out << "level " << s.level << ", threshold " << s.threshold << ", playing " << s.playing << ", rate "
             << s.rateHz << ", A468 " << int{s.control} << ", A46A " << int{s.dac} << ", unexpected " << s.unexpected
             << ", requested " << s.requested;
}

FifoState Now() {
  const Pcm86Fifo& f = *TheMachine().pcm86;
  return {f.Level(), f.Threshold(), f.Playing(), f.Rate().num / f.Rate().den, In8(0xA468),
          In8(0xA46A), f.Log().Count(), Requested(12)};
}

void Data(int n, uint8_t value = 0) {
  for (int i = 0; i < n; ++i) Out8(0xA46C, value);
}

struct RegisterCase {
  const char* name;
  std::function<void()> act;
  // The state after, as a change of the power-up state.
  std::function<void(FifoState&)> expect;
};

const RegisterCase kRegisterCases[] = {
    {"power_up", [] {}, [](FifoState&) {}},
    {"rate_bits_choose_the_rate", [] { Out8(0xA468, 0x02); },
     [](FifoState& s) {
       s.rateHz = 22050;
       s.control = 0x02;
     }},
    {"dac_port_sets_the_mode_while_bit_5_is_clear", [] { Out8(0xA46A, 0xB2); }, [](FifoState& s) { s.dac = 0xB2; }},
    {"dac_port_sets_the_threshold_while_bit_5_is_set",
     [] {
       Out8(0xA468, 0x20);
       Out8(0xA46A, 0x1F);
     },
     [](FifoState& s) {
       s.threshold = 4096;
       s.control = 0x20;
     }},
    {"data_fills_the_fifo", [] { Data(100); }, [](FifoState& s) { s.level = 100; }},
    {"a_full_fifo_takes_nothing_more", [] { Data(40000, 1); },
     [](FifoState& s) {
       s.level = 32768;
       s.unexpected = 1;
     }},
    {"reset_empties_the_fifo_and_keeps_the_settings",
     [] {
       Out8(0xA46A, 0xB2);
       Out8(0xA468, 0x22);
       Out8(0xA46A, 0x07);
       Data(100);
       Out8(0xA468, 0x0A);
     },
     [](FifoState& s) {
       s.dac = 0xB2;
       s.threshold = 1024;
       s.control = 0x0A;
       s.rateHz = 22050;
     }},
    {"the_fifo_stays_empty_while_reset_is_held",
     [] {
       Out8(0xA468, 0x08);
       Data(100);
     },
     [](FifoState& s) {
       s.control = 0x08;
       s.unexpected = 1;
     }},
    {"a_released_reset_takes_data_again",
     [] {
       Out8(0xA468, 0x08);
       Out8(0xA468, 0x00);
       Data(100);
     },
     [](FifoState& s) { s.level = 100; }},
    {"play_without_data_plays_silence_and_requests_nothing_with_the_interrupt_off",
     [] {
       Out8(0xA46A, 0xB2);
       Out8(0xA468, 0x80);
       TheMachine().clock.Advance(10'000);
       TheMachine().pcm86->Step();
     },
     [](FifoState& s) {
       s.dac = 0xB2;
       s.control = 0x80;
       s.playing = true;
     }},
    {"a_volume_setting_other_than_the_pcm_attenuator_is_noted", [] { Out8(0xA466, 0x40); },
     [](FifoState& s) { s.unexpected = 1; }},
};

class Pcm86Registers : public ::testing::TestWithParam<RegisterCase> {};

TEST_P(Pcm86Registers, ChangeWhatTheyShouldAndNothingElse) {
  SoundBoardMachine("sound=86,86-irq=12");
  FifoState expected = Now();
  EXPECT_EQ(expected, (FifoState{0, 128, false, 44100, 0x00, 0x00, 0, false})) << "the power-up state";
  GetParam().act();
  GetParam().expect(expected);
  EXPECT_EQ(Now(), expected);
}

INSTANTIATE_TEST_SUITE_P(Writes, Pcm86Registers, ::testing::ValuesIn(kRegisterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The FIFO plays at its rate in the layout the DAC mode gives, and raises its line once when it
// has drained to the threshold: not a frame before.
TEST(Pcm86Fifo, InterruptsWhenItDrainsToTheThresholdAtTheProgrammedRate) {
  struct Row {
    const char* layout;
    uint8_t rateCode, dac, threshold;
    int bytes;
    uint64_t micros;  // to drain the bytes above the threshold
  };
  const Row rows[] = {
      {"16-bit stereo at 22050 Hz", 2, 0xB2, 0x1F, 8192, 46'440},  // 1024 frames of 4 bytes
      {"8-bit stereo at 44100 Hz", 0, 0xF2, 0x0F, 4096, 23'220},   // 1024 frames of 2 bytes
      {"16-bit left at 11025 Hz", 4, 0xA2, 0x07, 2048, 46'440},    // 512 frames of 2 bytes
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.layout);
    Machine& m = SoundBoardMachine("sound=86,86-irq=12");
    Out8(0xA468, 0x08);
    Out8(0xA468, row.rateCode);
    Out8(0xA46A, row.dac);
    Out8(0xA468, static_cast<uint8_t>(0x20 | row.rateCode));
    Out8(0xA46A, row.threshold);
    Data(row.bytes);
    Out8(0xA468, static_cast<uint8_t>(0xA0 | row.rateCode));
    const size_t threshold = (row.threshold + 1u) * 128u;
    m.clock.Advance(row.micros - 40);
    EXPECT_FALSE(m.pcm86->Step());
    EXPECT_FALSE(Requested(12));
    EXPECT_EQ(In8(0xA468) & 0x10, 0);
    EXPECT_GT(m.pcm86->Level(), threshold);
    m.clock.Advance(80);
    EXPECT_TRUE(m.pcm86->Step());
    EXPECT_TRUE(Requested(12));
    EXPECT_EQ(m.pcm86->Level(), threshold);
    EXPECT_EQ(In8(0xA468), 0xB0 | row.rateCode) << "the flag, and the settings unchanged";
    // With the flag still set the FIFO raises nothing more as it drains on.
    m.interrupts.controllers.Acknowledge(12);
    m.clock.Advance(5'000);
    EXPECT_FALSE(m.pcm86->Step());
    EXPECT_FALSE(Requested(12));
    // Writing bit 4 as 0 clears the flag alone.
    Out8(0xA468, In8(0xA468) & ~0x10);
    EXPECT_EQ(In8(0xA468), 0xA0 | row.rateCode);
    EXPECT_TRUE(m.pcm86->Playing());
    EXPECT_EQ(m.pcm86->Log().Count(), 0u);
  }
}

}  // namespace
