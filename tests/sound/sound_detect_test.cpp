// Finding the board on each machine: the ports it answers at, the vector it takes, the settings
// it writes, and everything given back at shutdown.
#include "sound_fixture.h"

#include "pc98/dos/machine_calls.h"

namespace {

struct DetectCase {
  std::string machine;  // --machine settings
  int device;           // SoundDevice after detection, 0 when it fails
  uint8_t vector;
  // WSS: 0xF40 as the board comes up, and as detection leaves it.
  int configBefore = -1, configAfter = -1;
};

const DetectCase kCases[] = {
    {"sound=none", 0, 0},
    {"86-port=188,86-irq=3", 1, 0x0B},
    {"86-port=188,86-irq=13", 1, 0x15},
    {"86-port=288,86-irq=10", 1, 0x12},
    {"86-port=088,86-irq=12", 1, 0x14},
    {"sound=wss,wss-dma=0,wss-irq=3", 2, 0x0B, 0x09, 0x09},
    {"sound=wss,wss-dma=1,wss-irq=6", 2, 0x0E, 0x12, 0x12},
    {"sound=wss,wss-dma=3,wss-irq=10", 2, 0x12, 0x1B, 0x1B},
    {"sound=wss,wss-dma=1,wss-irq=12", 2, 0x14, 0x22, 0x22},
    {"sound=wss,wss-irq-port=881e,wss-irq=3,wss-dma=3", 2, 0x0B, 0x03, 0x0B},
    {"sound=wss,wss-irq-port=881e,wss-irq=6,wss-dma=0", 2, 0x0E, 0x01, 0x11},
    {"sound=wss,wss-irq-port=881e,wss-irq=10", 2, 0x12, 0x02, 0x1A},
    {"sound=wss,wss-irq-port=881e,wss-irq=12", 0, 0},
};

class SoundDetection : public ::testing::TestWithParam<DetectCase> {};

TEST_P(SoundDetection, TakesTheBoardAndGivesItBack) {
  const DetectCase& c = GetParam();
  Profile profile;
  ASSERT_EQ(ApplyProfileSettings(profile, c.machine), "");
  SoundMachine sm(profile);
  Machine& m = TheMachine();
  std::vector<FarPtr> vectorsBefore;
  for (int v = 0; v < 0x20; ++v) vectorsBefore.push_back(DosGetVect(static_cast<uint8_t>(v)));
  const uint16_t maskBefore = m.interrupts.controllers.Mask();
  const uint32_t blocksBefore = m.heap.BlocksInUse();
  if (c.configBefore >= 0) {
    EXPECT_EQ(In8(0xF40), c.configBefore);
  }

  int result = SoundDetect();
  EXPECT_EQ(result, c.device ? 0 : 1);
  EXPECT_EQ(SoundDevice, c.device);
  EXPECT_EQ(m.console.Output(1), c.device ? "" : "PC9801-86 or WSS not detected\n");
  for (int v = 0; v < 0x20; ++v) {
    bool taken = c.device && v == c.vector;
    EXPECT_EQ(DosGetVect(static_cast<uint8_t>(v)) == vectorsBefore[v], !taken) << "vector " << v;
  }
  EXPECT_EQ(m.interrupts.controllers.Mask(), maskBefore) << "the line is unmasked by the first sound";
  if (c.configAfter >= 0 && c.device) {
    EXPECT_EQ(In8(0xF40), c.configAfter);
  }
  if (c.device == 1) {
    EXPECT_EQ(m.heap.BlocksInUse(), blocksBefore + 1);
    EXPECT_EQ(m.opna->Register(0x27), 0x30) << "timers stopped";
    EXPECT_EQ(m.opna->Log().Count(), 0u);
  }
  if (c.device == 2) {
    EXPECT_EQ(m.heap.BlocksInUse(), blocksBefore + 2);
    EXPECT_EQ(m.wssConfig->Log().Count(), 0u);
  }

  SoundShutdown();
  EXPECT_EQ(SoundDevice, 0);
  for (int v = 0; v < 0x20; ++v) EXPECT_EQ(DosGetVect(static_cast<uint8_t>(v)), vectorsBefore[v]) << "vector " << v;
  EXPECT_EQ(m.heap.BlocksInUse(), blocksBefore);
  if (c.configBefore >= 0) {
    EXPECT_EQ(In8(0xF40), c.configBefore);
  }
  SoundShutdown();  // a second shutdown gives back nothing twice
  EXPECT_EQ(m.heap.BlocksInUse(), blocksBefore);
}

INSTANTIATE_TEST_SUITE_P(Machines, SoundDetection, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.machine;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// The WSS option picks channel 0, 1 or 3 whatever the board says; any other value leaves the
// board's own.
TEST(SoundDetection, WssOptionChoosesTheChannel) {
  struct Row {
    uint8_t option;
    uint8_t written;
  };
  for (Row row : {Row{3, 0x23}, Row{0, 0x21}, Row{2, 0x22}, Row{255, 0x22}}) {
    SCOPED_TRACE(row.option);
    Profile p;
    ASSERT_EQ(ApplyProfileSettings(p, "sound=wss,wss-dma=1,wss-irq=12"), "");
    SoundMachine sm(p);
    SoundInterfaceSelect = row.option;
    ASSERT_EQ(SoundDetect(), 0);
    EXPECT_EQ(In8(0xF40), row.written);
    EXPECT_EQ(TheMachine().wssConfig->DmaChannel(), row.written == 0x23 ? 3 : row.written == 0x21 ? 0 : 1);
  }
}

TEST(SoundDetection, NoRoomForTheBuffersCountsAsNoBoard) {
  for (const char* machine : {"sound=86,heap=20", "sound=wss,heap=20"}) {
    SCOPED_TRACE(machine);
    Profile p;
    ASSERT_EQ(ApplyProfileSettings(p, machine), "");
    SoundMachine sm(p);
    const uint8_t config = In8(0xF40);
    const FarPtr vector = DosGetVect(0x14);
    EXPECT_EQ(SoundDetect(), 1);
    EXPECT_EQ(SoundDevice, 0);
    EXPECT_EQ(sm.Errors(), "Can't alloc buffer for pcm\n");
    EXPECT_EQ(TheMachine().console.Output(1), "PC9801-86 or WSS not detected\n");
    EXPECT_EQ(DosGetVect(0x14), vector);
    EXPECT_EQ(In8(0xF40), config);
    EXPECT_EQ(TheMachine().heap.BlocksInUse(), 0u);
  }
}

// The first sound unmasks the board's line, and nothing masks it again.
TEST(SoundDetection, FirstSoundUnmasksTheLine) {
  for (const char* machine : {"86-irq=10", "sound=wss,wss-irq=6"}) {
    SCOPED_TRACE(machine);
    Profile p;
    ASSERT_EQ(ApplyProfileSettings(p, machine), "");
    SoundMachine sm(p);
    ASSERT_EQ(SoundDetect(), 0);
    int line = p.sound == SoundKind::Wss ? 6 : 10;
    WavSpec w;
    w.data = SineData(w, 1000, 441, 0.5);
    sm.Write("A.WAV", w);
    WavPlay("A.WAV");
    EXPECT_FALSE(TheMachine().interrupts.controllers.Mask() >> line & 1);
    sm.RunWhilePlaying();
    SoundShutdown();
    EXPECT_FALSE(TheMachine().interrupts.controllers.Mask() >> line & 1);
  }
}

}  // namespace

namespace {

// A shutdown while a sound plays leaves the board silent: the FIFO empty and stopped, or the
// codec's playback off and its DMA channel masked.
TEST(SoundDetection, ShutdownWhilePlayingSilencesTheBoard) {
  for (const char* machine : {"sound=86", "sound=wss,wss-dma=0,wss-irq=10"}) {
    SCOPED_TRACE(machine);
    Profile p;
    ASSERT_EQ(ApplyProfileSettings(p, machine), "");
    SoundMachine sm(p);
    ASSERT_EQ(SoundDetect(), 0);
    WavSpec w;
    w.data = SineData(w, 100000, 441, 0.5);
    sm.Write("LONG.WAV", w);
    WavPlay("LONG.WAV");
    sm.RunFor(200'000);
    ASSERT_EQ(SoundPlaying, 1);
    SoundShutdown();
    EXPECT_EQ(SoundPlaying, 0);
    Machine& m = TheMachine();
    if (m.pcm86) {
      EXPECT_FALSE(m.pcm86->Playing());
      EXPECT_EQ(m.pcm86->Level(), 0u);
    } else {
      EXPECT_FALSE(m.codec->Playing());
      EXPECT_TRUE(m.dma.Masked(0));
      EXPECT_EQ(m.codec->Register(10) & 0x02, 0) << "codec interrupt off";
    }
    const size_t after = m.audioLine.Emitted();
    sm.RunFor(100'000);
    for (size_t i = after; i < sm.line.FrameCount(); ++i) ASSERT_EQ(sm.line.Left(i), 0);
    EXPECT_EQ(m.console.Output(2), "");
  }
}

}  // namespace

namespace {

// The counting pass starts FKiSS, which takes the board; the load pass then fails on the missing
// palette, and that exit gives the board back.
TEST(SoundDetection, FailedStartGivesTheBoardBack) {
  SoundMachine sm;
  const FarPtr vector = DosGetVect(0x14);
  sm.dir.Write("FAIL.CNF", "%MISSING.KCF\r\n#0 A.CEL\r\n;@EventHandler\r\n");
  ProgramResult r = RunOnMachine({sm.dir.File("FAIL.CNF")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Using fkiss commands"), std::string::npos) << "FKiSS started, and with it the board";
  EXPECT_EQ(SoundDevice, 0);
  EXPECT_EQ(DosGetVect(0x14), vector);
}

}  // namespace
