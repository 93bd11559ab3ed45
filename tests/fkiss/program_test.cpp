// FKiSS in whole runs of the program: the timer hook given back at exit, option /f, and the real
// sets with scripts (when ../shared/kiss-sets is there): they load with only the messages their
// scripts call for, and their alarms animate them the same way in every run.
#include <filesystem>

#include "fkiss/fkiss_fixture.h"
#include "host/picture/picture_capture.h"
#include "pc98/dos/machine_calls.h"

namespace {

using namespace fkiss_fixture;

constexpr FarPtr kDosTimerVector{0x1234, 0xF000};

TEST(FkissProgram, TheTimerVectorIsRestoredAndIrq0MaskedAfterExit) {
  TempDir dir;
  ASSERT_TRUE(kw::WriteSet(dir.path(), ScriptSet({"begin() timer(0,10)", "alarm(0) timer(0,10)"})));
  HeadlessLink link(Steps("wait 300ms\n"), "");
  Machine& m = FreshMachine();
  DosSetVect(0x08, kDosTimerVector);
  m.host = &link;
  FkissRaiseObserver = nullptr;
  const int status = RunProgram({"/usr/local/bin/modavu", dir.File("FK.CNF")});
  m.host = nullptr;
  EXPECT_EQ(status, 0) << m.console.Output(2);
  EXPECT_NE(m.console.Output(1).find("Using fkiss commands\n"), std::string::npos);
  EXPECT_EQ(DosGetVect(0x08), kDosTimerVector);
  EXPECT_TRUE(In8(0x02) & 1) << "IRQ 0 masked";
}

TEST(FkissProgram, OptionFSwitchesFkissOff) {
  TempDir dir;
  ASSERT_TRUE(kw::WriteSet(dir.path(), ScriptSet({"begin() debug(\"begun\")"})));
  for (bool off : {false, true}) {
    HeadlessLink link({}, "");
    std::vector<std::string> args = {dir.File("FK.CNF")};
    if (off) args.insert(args.begin(), "/f");
    const ProgramResult r = RunHeadless(link, args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("Using fkiss commands") != std::string::npos, !off) << r.out;
    EXPECT_EQ(r.out.find("begun\n") != std::string::npos, !off) << r.out;
  }
}

// 2ranmas: alarm 0 at 3.6 s closes the boy's eyes in three steps (3.600, 3.630, 3.665 s) and opens
// them at 3.695 s.
struct RealSetRun {
  std::vector<RgbImage> shots;
  ProgramResult result;
};

RealSetRun RunRealSet(const std::string& cnf, const TempDir& dir) {
  const std::vector<int> atMs = {1000, 3610, 3640, 4000};
  std::string script;
  int now = 0;
  for (size_t i = 0; i < atMs.size(); ++i) {
    script += "wait " + std::to_string(atMs[i] - now) + "ms\nscreenshot " + dir.File(std::to_string(i) + ".png") + "\n";
    now = atMs[i];
  }
  HeadlessLink link(Steps(script), "");
  RealSetRun run;
  run.result = RunHeadless(link, {cnf});
  for (size_t i = 0; i < atMs.size(); ++i) {
    RgbImage image;
    EXPECT_TRUE(ReadPng(dir.File(std::to_string(i) + ".png"), image));
    run.shots.push_back(image);
  }
  return run;
}

int Differences(const RgbImage& a, const RgbImage& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) n += a.At(x, y) != b.At(x, y);
  return n;
}

std::string BellLines(const std::string& text) {
  std::string lines;
  for (size_t at = text.find('\a'); at != std::string::npos; at = text.find('\a', at + 1)) {
    lines += text.substr(at, text.find('\n', at) - at + 1);
  }
  return lines;
}

class RealSets : public ::testing::TestWithParam<const char*> {};

TEST_P(RealSets, LoadWithTheirOwnMessagesAndAnimateAlike) {
  SKIP_WITHOUT_KISS_SETS();
  const std::string cnf = KissSetsDir() + "/2ranmas/" + GetParam();
  if (!std::filesystem::exists(cnf)) GTEST_SKIP() << cnf << " is not there";
  TempDir first, second;
  const RealSetRun a = RunRealSet(cnf, first);
  ASSERT_EQ(a.result.status, 0) << a.result.err;
  EXPECT_NE(a.result.out.find("Using fkiss commands\n"), std::string::npos);
  // The script names five cels that no cel line of the configuration has.
  EXPECT_EQ(BellLines(a.result.out),
            "\aUnknown Cel \"PUDDLE5.CEL\"\n\aUnknown Cel \"PUDDLE6.CEL\"\n\aUnknown Cel \"PUDDLE7.CEL\"\n"
            "\aUnknown Cel \"DRIP4.CEL\"\n\aUnknown Cel \"PARM4.CEL\"\n");
  EXPECT_EQ(BellLines(a.result.err), "");
  ASSERT_EQ(a.shots.size(), 4u);
  EXPECT_GT(Differences(a.shots[0], a.shots[1]), 0) << "the eyes closing";
  EXPECT_GT(Differences(a.shots[1], a.shots[2]), 0) << "closed further";
  EXPECT_EQ(Differences(a.shots[0], a.shots[3]), 0) << "open again as at the start";

  const RealSetRun b = RunRealSet(cnf, second);
  for (size_t i = 0; i < a.shots.size(); ++i) EXPECT_EQ(Differences(a.shots[i], b.shots[i]), 0) << "shot " << i;
}

INSTANTIATE_TEST_SUITE_P(TwoRanmas, RealSets, ::testing::Values("FKISSAU.CNF", "FKISSWAV.CNF"));

}  // namespace
