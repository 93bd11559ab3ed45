// The whole program and the display: detection failures end it with status 1, and on every way
// out the PC-98 gets back its 16-colour plane, its graphics display, the board's RAM-enable bit
// as it was, and the monitor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display_fixture.h"
#include "kisswriter/kiss_writer.h"
#include "pc98/dos/machine_calls.h"

namespace {

namespace kw = kisswriter;

constexpr uint8_t kEsc = 0x1B;

struct WatchedRun {
  ProgramResult result;
  bool boardShown = false;  // the monitor showed the board's picture at some point
};

// Runs the program on a fresh machine of this profile with ESC waiting, so that the viewer ends
// at its first pass. before runs on the fresh machine first.
WatchedRun RunOn(const Profile& profile, std::vector<std::string> args, void (*before)() = nullptr) {
  Machine& m = FreshMachine(profile);
  if (before) before();
  m.console.PushKey(kEsc);
  auto seen = std::make_shared<bool>(false);
  m.yieldHooks.push_back([seen] {
    if (TheMachine().board && TheMachine().board->ShowsBoard()) *seen = true;
  });
  WatchedRun run;
  run.result = RunOnMachine(args);
  run.boardShown = *seen;
  return run;
}

std::string TinySet(const TempDir& dir) {
  kw::KissSet set = kw::MakeTinySet();
  EXPECT_TRUE(kw::WriteSet(dir.path(), set));
  return dir.File(set.cnfName);
}

void ExpectPc98Restored() {
  Machine& m = TheMachine();
  EXPECT_TRUE(m.analoguePlane->HoldsSegment()) << "16-colour mode again";
  EXPECT_EQ(m.memory.Read8(kGraphicsStateByte) & 0x80, 0x80) << "graphics display on again";
  if (m.board) {
    EXPECT_FALSE(m.board->ShowsBoard()) << "the monitor shows the PC-98";
  }
}

TEST(ProgramDisplay, NormalRunShowsTheBoardAndGivesEverythingBack) {
  TempDir dir;
  WatchedRun run = RunOn(Profile{}, {TinySet(dir)});
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_NE(run.result.out.find("Chip=CL-GD5434 VRAM 4MB\nConfiguration file '"), std::string::npos)
      << run.result.out;
  EXPECT_TRUE(run.boardShown);
  ExpectPc98Restored();
  EXPECT_EQ(Chip().MiscOutput() & 0x02, 0x02) << "RAM was enabled at power-on and stays so";
  EXPECT_EQ(TheMachine().board->ControlRegister(), 0xFA) << "identification boards keep the switch-off value";
  EXPECT_EQ(Chip().GR(0x0B), 0x01);
}

TEST(ProgramDisplay, KeepCrtNeverSwitchesTheMonitorButStillGivesTheBoardBack) {
  TempDir dir;
  WatchedRun run = RunOn(BoardProfile(BoardKind::ControlRegister, 4), {"/c", TinySet(dir)});
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_NE(run.result.out.find("Now loading...\rNow Playing   \r"), std::string::npos) << run.result.out;
  EXPECT_FALSE(run.boardShown);
  ExpectPc98Restored();
  EXPECT_EQ(TheMachine().board->ControlRegister(), 0x00) << "other boards get 0 after the switch-off value";
}

TEST(ProgramDisplay, WabEpHasItsRamDisabledAtExit) {
  TempDir dir;
  WatchedRun run = RunOn(BoardProfile(BoardKind::WabEp), {TinySet(dir)});
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_NE(run.result.out.find("WAB-EP \nChip=CL-GD5434 VRAM 4MB\n"), std::string::npos) << run.result.out;
  EXPECT_TRUE(run.boardShown);
  ExpectPc98Restored();
  EXPECT_EQ(Chip().MiscOutput() & 0x02, 0x00);
}

TEST(ProgramDisplay, RamThatWasDisabledAtStartIsDisabledAgain) {
  TempDir dir;
  // The board's miscellaneous output with RAM disabled before the program starts.
  WatchedRun run = RunOn(BoardProfile(BoardKind::ControlRegister), {TinySet(dir)}, [] { Out8(0x42E0, 0xE1); });
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  ExpectPc98Restored();
  EXPECT_EQ(Chip().MiscOutput() & 0x02, 0x00);
}

TEST(ProgramDisplay, Ga98NbSwitchesWithItsOwnValues) {
  TempDir dir;
  WatchedRun run = RunOn(BoardProfile(BoardKind::Ga98Nb), {"/board=i", TinySet(dir)});
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_TRUE(run.boardShown);
  ExpectPc98Restored();
}

TEST(ProgramDisplay, Mode43FromTheCommandLine) {
  TempDir dir;
  WatchedRun run = RunOn(Profile{}, {"/m=43", TinySet(dir)});
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_EQ(ScreenWidth, 768);
  EXPECT_EQ(ScreenHeight, 512);
  EXPECT_EQ(Chip().CR(0x13), 0x60);
}

TEST(ProgramDisplay, MemorySpeedOptionReachesTheChip) {
  TempDir dir;
  WatchedRun run = RunOn(Profile{}, {"/memspeed=20", TinySet(dir)});
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_EQ(Chip().SR(0x1F), 0x20);
}

// Start-up failures after the board was taken, and without a board.
struct FailureCase {
  const char* name;
  BoardKind board;
  uint8_t vram;
  std::vector<std::string> options;
  bool badCel;
  const char* err;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ProgramDisplayFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ProgramDisplayFailure, EndsWithStatusOneAndTheDisplayGivenBack) {
  const FailureCase& c = GetParam();
  TempDir dir;
  kw::KissSet set = kw::MakeTinySet();
  if (c.badCel) set.files.erase(set.files.begin(), set.files.end());
  ASSERT_TRUE(kw::WriteSet(dir.path(), set));
  std::vector<std::string> args = c.options;
  args.push_back(dir.File(set.cnfName));
  WatchedRun run = RunOn(BoardProfile(c.board, 0, 0x5434, c.vram), args);
  EXPECT_EQ(run.result.status, 1);
  EXPECT_NE(run.result.err.find(c.err), std::string::npos) << run.result.err;
  EXPECT_FALSE(run.boardShown);
  if (c.board != BoardKind::None) {
    EXPECT_NE(run.result.out.find("Chip=CL-GD5434"), std::string::npos) << "failed after detection: " << run.result.out;
  }
  ExpectPc98Restored();
}

INSTANTIATE_TEST_SUITE_P(
    Exits, ProgramDisplayFailure,
    testing::Values(FailureCase{"NoBoard", BoardKind::None, 4, {}, false, "\aError : May be no CL-GD54xx\n"},
                    FailureCase{"NoBoardWithSizeGiven", BoardKind::None, 4, {"/board=2"}, false,
                                "\aError : May be no CL-GD54xx\n"},
                    FailureCase{"Mode08", BoardKind::IdRegister, 4, {"/m=08"}, false, "Bad display mode\n"},
                    FailureCase{"Mode50On1Mb", BoardKind::IdRegister, 1, {"/m=50"}, false, "Bad display mode\n"},
                    FailureCase{"LoadFails", BoardKind::WabEp, 4, {}, true, "\a\n"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(ProgramDisplay, UsageTouchesNoHardware) {
  WatchedRun run = RunOn(Profile{}, {"/?"});
  EXPECT_EQ(run.result.status, 0);
  EXPECT_EQ(run.result.out.find("Chip="), std::string::npos);
  EXPECT_TRUE(TheMachine().analoguePlane->HoldsSegment());
  EXPECT_EQ(Chip().MiscOutput(), 0xEF) << "the board as it came up";
}

}  // namespace
