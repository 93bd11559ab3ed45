// Playback when the board's interrupt comes at an awkward moment of the main thread: during a
// file read or close of the pump (made due there by the test), or after a pump that came too
// late. Whatever the moment, every sample of the file is heard once and in order, the sound ends,
// and no interrupt handler calls DOS.
#include <functional>

#include "sound/sound_engines.h"
#include "sound_fixture.h"

namespace {

// A front-end that lets machine time run on at one chosen DOS call, as a read that takes time
// would.
struct DosCallTrigger : HostLink {
  std::string service;
  int skip = 0;  // calls of that service to let pass first
  std::function<void()> action;

  void OnYield(Machine&) override {}
  void OnDosCall(Machine&, const char* called) override {
    if (!action || service != called || skip-- > 0) return;
    auto run = std::move(action);
    action = nullptr;
    run();
  }
};

// 16-bit stereo at 44100 Hz whose frames all differ from their neighbours and from silence, so
// that a frame played twice, dropped or out of place shows.
WavSpec Ramp(int frames) {
  WavSpec w;
  for (int i = 0; i < frames; ++i) {
    const auto left = static_cast<int16_t>(1000 + i * 32 % 28000);
    const auto right = static_cast<int16_t>(-left);
    for (int16_t s : {left, right}) {
      w.data.push_back(static_cast<uint8_t>(s & 0xFF));
      w.data.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
    }
  }
  return w;
}

// The line from `start` on holds the file's frames in order, each once, with only silence or the
// frame before repeated between them (a board that ran dry).
void ExpectHeardInOrder(const RecordedLine& line, size_t start, const std::vector<Frame>& played, double tolerance) {
  size_t next = 0;
  auto near = [&](size_t i, const Frame& f) {
    return std::abs(line.Left(i) - f.left) <= tolerance && std::abs(line.Right(i) - f.right) <= tolerance;
  };
  for (size_t i = start; i < line.FrameCount(); ++i) {
    if (next < played.size() && near(i, played[next])) {
      ++next;
      continue;
    }
    const bool silence = line.Left(i) == 0 && line.Right(i) == 0;
    ASSERT_TRUE(silence || (next > 0 && near(i, played[next - 1])))
        << "frame " << i - start << " is not the file's next frame " << next << ": " << line.Left(i) << ", "
        << line.Right(i);
  }
  EXPECT_EQ(next, played.size()) << "frames of the file were never heard";
}

// Plays the ramp to its end, with the test's trigger at the DOS calls.
class Timing : public ::testing::Test {
 protected:
  void Play(Board board, int frames) {
    sm.reset();  // the last row's machine lets go of its line before the next one is built
    sm = std::make_unique<SoundMachine>(ProfileFor(board));
    TheMachine().host = &trigger;
    ASSERT_EQ(SoundDetect(), 0);
    wav = Ramp(frames);
    sm->Write("RAMP.WAV", wav);
    sm->RunFor(2'000);
    start = TheMachine().audioLine.Emitted();
    WavPlay("RAMP.WAV");
    ASSERT_EQ(SoundPlaying, 1) << sm->Errors();
  }
  void Finish(Board board) {
    sm->RunWhilePlaying(3'000'000);
    EXPECT_EQ(SoundPlaying, 0) << "the sound never ended";
    sm->RunFor(50'000);
    EXPECT_EQ(SoundFile, nullptr) << "the file was left open";
    EXPECT_EQ(TheMachine().dosLog.Count(), 0u) << "an interrupt handler called DOS";
    EXPECT_EQ(sm->Errors(), "");
    ExpectHeardInOrder(sm->line, start, AsPlayed(wav, wav.data.size(), BoardGain(board)), board == Board::Pc86 ? 0 : 2);
  }
  void TearDown() override { TheMachine().host = nullptr; }

  // Machine time in microseconds for n frames at 44100 Hz, rounded up.
  static uint64_t FramesMicros(uint64_t n) { return (n * 1'000'000 + 44099) / 44100; }

  DosCallTrigger trigger;
  std::unique_ptr<SoundMachine> sm;
  WavSpec wav;
  size_t start = 0;
};

bool DmaInBuffer(int buffer) {
  const uint32_t at = TheMachine().dma.CurrentAddress(Wss.dmaChannel), first = Wss.buffers[buffer].Linear();
  return at >= first && at < first + kWssBufferBytes;
}

// The codec's interrupt for the end of the second block comes while the pump reads into the
// first buffer again: the DMA stands still with nothing started, and the sound must still go on.
TEST_F(Timing, WssInterruptDuringTheRefillReadStartsTheNextBlockAfterIt) {
  ASSERT_NO_FATAL_FAILURE(Play(Board::Wss, 20480));  // five blocks
  while (!DmaInBuffer(1)) MachineYield();            // the second block plays, the first is free
  trigger.service = "DosRead";
  trigger.action = [] {
    TheMachine().clock.Advance(FramesMicros(TheMachine().codec->CurrentCount() + 1u) + 1);
  };
  SoundPump();
  ASSERT_EQ(trigger.action, nullptr) << "the pump read nothing";
  ASSERT_NO_FATAL_FAILURE(Finish(Board::Wss));
}

// The FIFO's interrupt comes while the pump closes the file after reading the short last block:
// the block must still play, not be taken for the end.
TEST_F(Timing, Board86InterruptWhileTheLastShortBlockIsClosedStillPlaysIt) {
  ASSERT_NO_FATAL_FAILURE(Play(Board::Pc86, 7168 + 1000));  // a full block and a short one
  trigger.service = "DosClose";
  trigger.action = [] {
    const Pcm86Fifo& fifo = *TheMachine().pcm86;
    TheMachine().clock.Advance(FramesMicros((fifo.Level() - fifo.Threshold()) / 4 + 1) + 1);
  };
  SoundPump();
  ASSERT_EQ(trigger.action, nullptr) << "the pump closed nothing";
  ASSERT_NO_FATAL_FAILURE(Finish(Board::Pc86));
}

// A main thread late with the next block: the 86 board inserts silence and plays on, the WSS DMA
// stops after its block and starts again at the next pump. The stall runs without a pump for
// longer than a block plays.
TEST_F(Timing, APumpTooLateLosesNothing) {
  struct Row {
    Board board;
    int frames;
    uint64_t stallMicros;
  };
  for (const Row& row : {Row{Board::Pc86, 7168 * 3, 400'000}, Row{Board::Wss, 4096 * 5 + 100, 400'000}}) {
    SCOPED_TRACE(row.board == Board::Pc86 ? "86" : "wss");
    ASSERT_NO_FATAL_FAILURE(Play(row.board, row.frames));
    sm->RunFor(30'000);
    const size_t before = sm->line.FrameCount();
    const uint64_t until = TheMachine().clock.NowMicros() + row.stallMicros;
    while (TheMachine().clock.NowMicros() < until) MachineYield();
    ASSERT_EQ(SoundPlaying, 1);
    int16_t last = 0;
    size_t repeats = 0;
    for (size_t i = before; i < sm->line.FrameCount(); ++i) {
      repeats += sm->line.Left(i) == last;
      last = sm->line.Left(i);
    }
    EXPECT_GT(repeats, 4410u) << "the board did not run dry in the stall";
    ASSERT_NO_FATAL_FAILURE(Finish(row.board));
  }
}

}  // namespace
