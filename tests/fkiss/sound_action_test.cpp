// SOUND handlers in whole headless runs with the board's output recorded as --audio-out records
// it: a pressed cel's WAV in the recording, on the 86 board and on WSS; the quit path that stops a
// playing sound, raises END and waits for the sound END started; the same bytes in every run.
#include <filesystem>

#include "fkiss/fkiss_fixture.h"
#include "host/headless/audio_capture.h"
#include "sound/sound_fixture.h"
#include "run/run.h"
#include "pc98/dos/machine_calls.h"
#include "tick/timer_hook.h"

namespace {

using namespace fkiss_fixture;

constexpr size_t kCaptureHeaderBytes = 44;
constexpr double kCaptureRate = 44100;

struct CapturedRun {
  ProgramResult result;
  std::string bytes;            // the whole recording
  std::vector<int16_t> frames;  // its samples, left and right
  size_t FrameCount() const { return frames.size() / 2; }
};

// The program run headless on a machine of these settings, with the recording attached to the
// line as modavu attaches it for --audio-out.
CapturedRun RunRecorded(const std::string& machine, const std::vector<std::string>& args, const std::string& script,
                        const std::string& recording) {
  Profile profile;
  EXPECT_EQ(ApplyProfileSettings(profile, machine), "");
  // Each run starts from the program's start values, as a new process would; an earlier run in
  // this one may have changed them.
  ResetProgramGlobals();
  MenuButtonsInverted[0] = MenuButtonsInverted[1] = 0;
  ForgetCommandConsent();
  FkissRaiseObserver = nullptr;
  HeadlessLink link(Steps(script), "");
  Machine& m = FreshMachine(profile);
  CapturedRun run;
  {
    AudioCapture capture(recording);
    EXPECT_TRUE(capture.Ok());
    m.audioLine.AddSink(&capture);
    m.host = &link;
    std::vector<std::string> words = {"/usr/local/bin/modavu"};
    words.insert(words.end(), args.begin(), args.end());
    run.result.status = RunProgram(words);
    m.host = nullptr;
    m.audioLine.RemoveSink(&capture);
    EXPECT_TRUE(capture.Finish());
  }
  run.result.out = m.console.Output(1);
  run.result.err = m.console.Output(2);
  run.bytes = ReadWholeFile(recording);
  if (run.bytes.size() >= kCaptureHeaderBytes) {
    run.frames.resize((run.bytes.size() - kCaptureHeaderBytes) / 2);
    std::memcpy(run.frames.data(), run.bytes.data() + kCaptureHeaderBytes, run.frames.size() * 2);
  }
  return run;
}

// A sound as the board plays it into the 44100 Hz line.
struct Heard {
  std::vector<Frame> played;  // the board's frames
  double step;                // board frames per line frame
  double tolerance;
};

Heard HeardOn(Board board, const WavSpec& w, double boardRate) {
  return {AsPlayed(w, w.data.size(), BoardGain(board)), boardRate / kCaptureRate,
          board == Board::Pc86 && boardRate == kCaptureRate ? 0.0 : 2.0};
}

// Line frames of the sound found in the recording from frame `start` on, in a row, as the line
// interpolates the board's frames; `whole` says whether the sound was there to its last frame
// (the line's last frames fade into what the board plays after it).
size_t FramesInARow(const CapturedRun& run, size_t start, const Heard& h, bool& whole) {
  size_t j = 0;
  for (; start + j < run.FrameCount(); ++j) {
    double p = j * h.step - 1;
    if (p > static_cast<double>(h.played.size()) + 1) break;
    bool same = true;
    for (int side = 0; side < 2; ++side) {
      same = same && std::abs(run.frames[2 * (start + j) + side] - PlayedAt(h.played, p, side == 0)) <= h.tolerance;
    }
    if (!same) break;
  }
  whole = j > h.played.size() / h.step;
  return j;
}

// Where the sound begins in the recording, at or after frame `from`: the first frame from which
// at least `least` of its line frames follow in a row; npos when there is none.
size_t FindSound(const CapturedRun& run, size_t from, const Heard& h, size_t least) {
  for (size_t s = from; s < run.FrameCount(); ++s) {
    bool whole;
    if (FramesInARow(run, s, h, whole) >= least) return s;
  }
  return std::string::npos;
}

size_t LineFrames(const Heard& h) { return static_cast<size_t>(h.played.size() / h.step); }

size_t FirstSound(const CapturedRun& run) {
  for (size_t i = 0; i < run.frames.size(); ++i)
    if (run.frames[i] != 0) return i / 2;
  return std::string::npos;
}

constexpr size_t Frames(double seconds) { return static_cast<size_t>(seconds * kCaptureRate); }

// A WAV of 2ranmas with its plain 44-byte header, as a WavSpec of the rate given.
WavSpec RealSetWav(const std::string& path, uint32_t rate) {
  const std::string wav = ReadWholeFile(path);
  WavSpec w;
  w.channels = 1;
  w.bits = 8;
  w.rate = rate;
  EXPECT_EQ(wav.substr(36, 4), "data") << path << ": a plain 44-byte header";
  if (wav.size() < kCaptureHeaderBytes) return w;
  const uint32_t length = static_cast<uint8_t>(wav[40]) | static_cast<uint8_t>(wav[41]) << 8 |
                          static_cast<uint8_t>(wav[42]) << 16;
  EXPECT_LE(kCaptureHeaderBytes + length, wav.size());
  w.data.assign(wav.begin() + kCaptureHeaderBytes,
                wav.begin() + std::min<size_t>(wav.size(), kCaptureHeaderBytes + length));
  return w;
}

// 2ranmas: the bucket (object #8) stands at the top of the picture; pressing it pours the cold
// water and plays SPLASH.WAV (11025 Hz, 8-bit mono), which both boards play at its own rate. When
// the water has run its course, an alarm's handler plays DRIP.WAV (8000 Hz): WSS plays it at that
// rate, the 86 board, whose table has no 8000, at 44100.
TEST(SoundScenario, TheRealSetsBucketSplashesOnBothBoards) {
  SKIP_WITHOUT_KISS_SETS();
  const std::string set = KissSetsDir() + "/2ranmas";
  if (!std::filesystem::exists(set + "/FKISSWAV.CNF")) GTEST_SKIP() << "2ranmas/FKISSWAV.CNF is not there";
  const WavSpec splash = RealSetWav(set + "/SPLASH.WAV", 11025);
  const WavSpec drip = RealSetWav(set + "/DRIP.WAV", 8000);
  const std::string script = "wait 500ms\nmoveto 350 95\nclick left\nwait 3s\n";

  for (auto [board, machine] : {std::pair{Board::Pc86, "sound=86"}, std::pair{Board::Wss, "sound=wss"}}) {
    SCOPED_TRACE(machine);
    TempDir out;
    const CapturedRun a = RunRecorded(machine, {set + "/FKISSWAV.CNF"}, script, out.File("a.wav"));
    ASSERT_EQ(a.result.status, 0) << a.result.err;
    EXPECT_EQ(a.result.err.find("wave"), std::string::npos) << a.result.err;
    EXPECT_EQ(a.result.out.find("SPLASH"), std::string::npos) << "no external player\n" << a.result.out;
    const Heard splashHeard = HeardOn(board, splash, 11025);
    // Nothing plays before the press, half a second in.
    const size_t first = FirstSound(a);
    ASSERT_NE(first, std::string::npos) << "the recording is silent";
    EXPECT_GE(first, Frames(0.5));
    const size_t splashStart = FindSound(a, 0, splashHeard, LineFrames(splashHeard));
    ASSERT_NE(splashStart, std::string::npos) << "SPLASH.WAV is not in the recording whole";
    EXPECT_LE(splashStart, first) << "the first sound heard is the splash";
    EXPECT_LT(splashStart, Frames(1.0)) << "it begins with the press";

    const Heard dripHeard = HeardOn(board, drip, board == Board::Pc86 ? 44100 : 8000);
    const size_t dripStart = FindSound(a, splashStart + LineFrames(splashHeard), dripHeard, LineFrames(dripHeard));
    EXPECT_NE(dripStart, std::string::npos) << "DRIP.WAV is not in the recording whole";

    const CapturedRun b = RunRecorded(machine, {set + "/FKISSWAV.CNF"}, script, out.File("b.wav"));
    EXPECT_TRUE(a.bytes == b.bytes) << "two runs recorded different bytes";
  }
}

// Starting the engine takes the sound board only when WAVs play inside (the internal-WAV bit);
// releasing it, as before another configuration, gives the board back even while it plays, and
// the next start takes it again.
class EngineSound : public FkissTest {};

TEST_F(EngineSound, StartTakesTheBoardForInternalWavsAndReleaseGivesItBack) {
  constexpr uint8_t kBoardVector = 0x14;  // the 86 board's interrupt line as the machine comes
  for (bool internal : {true, false}) {
    SCOPED_TRACE(internal ? "internal WAV playback" : "/wav=0");
    const uint16_t flags = internal ? kViewerFlagsAtStart : kViewerFlagsAtStart & ~kFlagWavInternal;
    FreshMachine();
    const FarPtr machineVector = DosGetVect(kBoardVector);
    ASSERT_NO_FATAL_FAILURE(Load({"press(#2) sound(\"TONE.WAV\")"}, flags));
    WavSpec tone;
    tone.data = SineData(tone, 44100, 440, 0.5);
    dir.Write("TONE.WAV", WavBytes(tone));
    Machine& m = TheMachine();
    EXPECT_EQ(InternalWavPlayback, internal ? 1 : 0);
    EXPECT_EQ(SoundDevice, internal ? 1 : 0);
    EXPECT_EQ(DosGetVect(kBoardVector) == machineVector, !internal) << "the board's vector";
    EXPECT_EQ(Out().find("not detected"), std::string::npos) << Out();

    FkissRaise(kEventPress, 4);
    EXPECT_EQ(SoundPlaying, internal ? 1 : 0);
    EXPECT_EQ(m.pcm86->Playing(), internal);
    EXPECT_EQ(Out().find(" TONE.WAV\n") != std::string::npos, !internal) << Out();

    const uint32_t blocks = m.heap.BlocksInUse();
    FkissRelease();
    EXPECT_EQ(SoundPlaying, 0);
    EXPECT_FALSE(m.pcm86->Playing());
    EXPECT_EQ(SoundDevice, 0);
    EXPECT_EQ(DosGetVect(kBoardVector), machineVector);
    // The event table, the macro space and, with the board, its block buffer.
    EXPECT_EQ(m.heap.BlocksInUse(), blocks - (internal ? 3 : 2));

    FkissStart();
    EXPECT_EQ(SoundDevice, internal ? 1 : 0) << "the next configuration finds the board again";
    EXPECT_EQ(InternalWavPlayback, internal ? 1 : 0);
    FkissRelease();
    EXPECT_EQ(DosGetVect(kBoardVector), machineVector);
    TimerHookRemove();
  }
}

// An exit from anywhere, not only the viewer's end, leaves the board silent and its vector as the
// machine had it.
TEST_F(EngineSound, AnyExitGivesThePlayingBoardBack) {
  for (const char* machine : {"sound=86", "sound=wss"}) {
    SCOPED_TRACE(machine);
    Profile profile;
    ASSERT_EQ(ApplyProfileSettings(profile, machine), "");
    // Each pass is a run of the program of its own, from the program's start values.
    ResetProgramGlobals();
    FreshMachine(profile);
    std::vector<FarPtr> vectors;
    for (int v = 0; v < 0x20; ++v) vectors.push_back(DosGetVect(static_cast<uint8_t>(v)));
    // Start-up as far as the counting pass, which starts the engine.
    ASSERT_TRUE(kw::WriteSet(dir.path(), ScriptSet({"begin() nop()"})));
    std::snprintf(CnfDirectory, sizeof CnfDirectory, "%s/", dir.path().c_str());
    std::snprintf(CnfFileName, sizeof CnfFileName, "FK.CNF");
    ViewerFlags = kViewerFlagsAtStart;
    ASSERT_TRUE(StartPixelStore());
    ASSERT_EQ(ScanCelFiles(), 0);
    ASSERT_EQ(CountPass(), 0);
    WavSpec tone;
    tone.data = SineData(tone, 44100, 440, 0.5);
    dir.Write("TONE.WAV", WavBytes(tone));
    ASSERT_EQ(InternalWavPlayback, 1);
    WavPlay("TONE.WAV");
    ASSERT_EQ(SoundPlaying, 1);
    EXPECT_THROW(DosExit(3), ProgramExit);
    EXPECT_EQ(SoundPlaying, 0);
    EXPECT_EQ(SoundDevice, 0);
    Machine& m = TheMachine();
    EXPECT_FALSE(m.pcm86 ? m.pcm86->Playing() : m.codec->Playing());
    for (int v = 0; v < 0x20; ++v) EXPECT_EQ(DosGetVect(static_cast<uint8_t>(v)), vectors[v]) << "vector " << v;
  }
}

// Where a pressed cel's SOUND goes: a WAV name on the board that starting FKiSS found, anything
// else to the /pcm= player through the runner (/x is the consent here, so no question waits).
struct RouteRow {
  const char* what;
  const char* machine;
  std::vector<std::string> options;
  const char* sound;
  bool onTheBoard;
  const char* line;  // the command line the runner was given and reported, or ""
};

const RouteRow kRouteRows[] = {
    {"a WAV name plays on the 86 board", "sound=86", {}, "TONE.WAV", true, ""},
    {"in any case, on WSS too", "sound=wss", {}, "tone.wav", true, ""},
    {"/wav=0 hands WAV names to the player", "sound=86", {"/wav=0", "/pcm=player", "/x"}, "TONE.WAV", false,
     "PLAYER TONE.WAV\n"},
    {"without a board the player gets them", "sound=none", {"/pcm=player", "/x"}, "TONE.WAV", false,
     "PLAYER TONE.WAV\n"},
    {"a name that is not a WAV goes to the player", "sound=86", {"/pcm=player", "/x"}, "TONE.AU", false,
     "PLAYER TONE.AU\n"},
    // Without /x a question would wait here and be answered no, and nothing would be written.
    {"without a player there is nothing to ask about", "sound=none", {}, "TONE.WAV", false, " TONE.WAV\n"},
};

TEST(SoundScenario, APressedSoundGoesToTheBoardOrToThePlayer) {
  for (const RouteRow& row : kRouteRows) {
    SCOPED_TRACE(row.what);
    TempDir dir;
    ASSERT_TRUE(kw::WriteSet(dir.path(), ScriptSet({"press(#2) sound(\"" + std::string(row.sound) + "\")"})));
    WavSpec tone;
    tone.data = SineData(tone, static_cast<int>(0.3 * tone.rate), 440, 0.5);
    dir.Write("TONE.WAV", WavBytes(tone));
    std::vector<std::string> args = row.options;
    args.push_back(dir.File("FK.CNF"));
    const std::string script =
        "moveto " + std::to_string(kCel4X) + " " + std::to_string(kCel4Y) + "\nclick left\nwait 500ms\n";
    const CapturedRun run = RunRecorded(row.machine, args, script, dir.File("a.wav"));
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.result.out.find("PC9801-86 or WSS not detected\n") != std::string::npos,
              std::string(row.machine) == "sound=none")
        << run.result.out;
    const Board board = std::string(row.machine) == "sound=wss" ? Board::Wss : Board::Pc86;
    bool whole = false;
    const size_t start = FindSound(run, 0, HeardOn(board, tone, 44100), Frames(0.1));
    if (start != std::string::npos) FramesInARow(run, start, HeardOn(board, tone, 44100), whole);
    EXPECT_EQ(whole, row.onTheBoard);
    if (!row.onTheBoard) {
      EXPECT_EQ(FirstSound(run), std::string::npos) << "the board stays silent";
    }
    if (*row.line) {
      EXPECT_NE(run.result.out.find(row.line), std::string::npos) << run.result.out;
    } else {
      EXPECT_EQ(run.result.out.find("TONE"), std::string::npos) << run.result.out;
    }
  }
}

// The fixture set: pressing object #2 plays TONE.WAV (44100 Hz, 16-bit stereo); END plays BYE.WAV
// (22050 Hz, 16-bit mono; a second of it is more than either board takes at its start, so the
// quit's wait has to keep the board fed). Each row says how long each lasts and how the run ends.
struct QuitRow {
  const char* what;
  double toneSeconds, byeSeconds;
  const char* ending;      // the script after the press
  bool toneWhole;          // TONE.WAV plays to its end
  double byeHeardSeconds;  // how much of BYE.WAV is heard; its whole length when it plays out
};

const QuitRow kQuitRows[] = {
    {"the press's sound plays out, then END's, which the quit waits for", 0.3, 1.0, "wait 600ms\nkey esc\nwait 1500ms\n",
     true, 1.0},
    {"ESC stops the press's sound at once; END's plays out", 2.0, 1.0, "wait 300ms\nkey esc\nwait 1500ms\n", false, 1.0},
    {"a key typed while END's sound plays ends the wait", 0.2, 2.0, "wait 400ms\nkey esc\nwait 300ms\nkey space\nwait 1s\n",
     true, 0.3},
};

class SoundQuit : public ::testing::TestWithParam<Board> {};

TEST_P(SoundQuit, PressAndEndSoundsReachTheRecording) {
  const Board board = GetParam();
  const char* machine = board == Board::Pc86 ? "sound=86" : "sound=wss,wss-dma=0";
  for (const QuitRow& row : kQuitRows) {
    SCOPED_TRACE(row.what);
    TempDir dir;
    ASSERT_TRUE(kw::WriteSet(dir.path(), ScriptSet({"press(#2) sound(\"TONE.WAV\")", "end() sound(\"bye.wav\")"})));
    WavSpec tone;
    tone.data = SineData(tone, static_cast<int>(row.toneSeconds * tone.rate), 440, 0.5);
    WavSpec bye;
    bye.channels = 1;
    bye.rate = 22050;
    bye.data = SineData(bye, static_cast<int>(row.byeSeconds * bye.rate), 300, 0.7);
    dir.Write("TONE.WAV", WavBytes(tone));
    dir.Write("BYE.WAV", WavBytes(bye));
    const std::string script = "moveto " + std::to_string(kCel4X) + " " + std::to_string(kCel4Y) + "\nclick left\n" + row.ending;

    const CapturedRun run = RunRecorded(machine, {dir.File("FK.CNF")}, script, dir.File("a.wav"));
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    EXPECT_EQ(run.result.err, "");
    EXPECT_NE(run.result.out.find("Used Cells"), std::string::npos) << "the run ended the ordinary way";

    const Heard toneHeard = HeardOn(board, tone, 44100), byeHeard = HeardOn(board, bye, 22050);
    const size_t toneStart = FindSound(run, 0, toneHeard, Frames(0.1));
    ASSERT_NE(toneStart, std::string::npos) << "TONE.WAV is not in the recording";
    // Nothing plays before the press: the first frame that is not silence is the tone's first.
    EXPECT_LE(FirstSound(run) - toneStart, 2u);
    bool toneWhole;
    const size_t toneFrames = FramesInARow(run, toneStart, toneHeard, toneWhole);
    EXPECT_EQ(toneWhole, row.toneWhole) << toneFrames << " frames of TONE.WAV heard";

    const size_t byeStart = FindSound(run, toneStart + toneFrames, byeHeard, Frames(0.1));
    ASSERT_NE(byeStart, std::string::npos) << "BYE.WAV is not in the recording";
    bool byeWhole;
    const size_t byeFrames = FramesInARow(run, byeStart, byeHeard, byeWhole);
    EXPECT_EQ(byeWhole, row.byeHeardSeconds == row.byeSeconds) << byeFrames << " frames of BYE.WAV heard";
    EXPECT_NEAR(static_cast<double>(byeFrames), static_cast<double>(Frames(row.byeHeardSeconds)), Frames(0.06));
    if (!row.toneWhole) {
      // Stopped at once: END's sound follows the cut with no more than a few milliseconds between.
      EXPECT_LT(byeStart - (toneStart + toneFrames), Frames(0.01));
    }
    // Only silence after the last sound: the wait ended with it.
    for (size_t i = 2 * (byeStart + byeFrames + 2); i < run.frames.size(); ++i) {
      ASSERT_EQ(run.frames[i], 0) << "frame " << i / 2 << " after BYE.WAV";
    }

    const CapturedRun again = RunRecorded(machine, {dir.File("FK.CNF")}, script, dir.File("b.wav"));
    EXPECT_TRUE(run.bytes == again.bytes) << "two runs recorded different bytes";
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, SoundQuit, ::testing::Values(Board::Pc86, Board::Wss),
                         [](const auto& info) { return info.param == Board::Pc86 ? "Pc86" : "Wss"; });

}  // namespace
