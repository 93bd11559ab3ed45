// Whole runs of the program on the demo set through the headless front-end: the thumbnail taken
// once the set is shown, a script played against the viewer, and the end of the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "host/headless/headless_link.h"
#include "host/run/program_runner.h"
#include "host/picture/picture_capture.h"
#include "startup/options.h"
#include "support/program_harness.h"

namespace {

const std::string kDemo = std::string(MODAVU_SOURCE_DIR) + "/samples/demo/DEMO.CNF";

// The statistics come after the viewer returned and the machine was put back: the run ended the
// ordinary way, not through the host's last resort.
constexpr const char* kStatistics = "Used Cells  : 14";

std::vector<ScriptStep> Script(const std::string& text) {
  std::vector<ScriptStep> steps;
  EXPECT_EQ(ParseScript(text, steps), "");
  return steps;
}

}  // namespace

TEST(HeadlessRun, TheScreenshotShowsTheSetThenTheViewerQuitsOnEsc) {
  TempDir dir;
  HeadlessLink link({}, dir.File("demo.png"));
  ProgramResult result = RunHeadless(link, {kDemo});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find(kStatistics), std::string::npos) << result.out;
  ASSERT_TRUE(link.ScreenshotWritten());

  RgbImage shot;
  ASSERT_TRUE(ReadPng(dir.File("demo.png"), shot));
  // The demo's 576 x 360 playfield in the middle of a 640 x 480 mode, the border colour around it.
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  auto border = shot.At(0, 0);
  for (auto [x, y] : {std::pair{639, 0}, {0, 479}, {639, 479}, {31, 419}, {608, 60}, {320, 59}, {320, 420}}) {
    EXPECT_EQ(shot.At(x, y), border) << x << "," << y;
  }
  auto ground = shot.At(32, 419);
  EXPECT_NE(ground, border);
  EXPECT_EQ(shot.At(607, 419), ground);
  EXPECT_EQ(shot.At(607, 60), ground);
  std::set<std::array<uint8_t, 3>> colours;
  for (int y = 60; y < 420; ++y) {
    for (int x = 32; x < 608; ++x) colours.insert(shot.At(x, y));
  }
  EXPECT_GE(colours.size(), 20u) << "the cels are drawn";
}

TEST(HeadlessRun, AScriptPlaysAgainstTheViewerAndItsEndQuits) {
  TempDir dir;
  HeadlessLink link(Script("screenshot " + dir.File("a.png") + "\nkey tab\nwait 200ms\nscreenshot " +
                           dir.File("b.png") + "\n"),
                    "");
  ProgramResult result = RunHeadless(link, {kDemo});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find(kStatistics), std::string::npos) << "the ESC after TAB was not discarded";
  EXPECT_EQ(ViewerFlags & (kFlagRightComment | kFlagRightInfo), kFlagRightComment | kFlagRightInfo)
      << "TAB reached the viewer";
  EXPECT_TRUE(std::filesystem::exists(dir.File("a.png")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("b.png")));
  EXPECT_GE(TheMachine().clock.NowMicros(), 250'000u);
}

TEST(HeadlessRun, TheRunEndsWhenTheProgramExitsWithoutAskingForAKey) {
  TempDir dir;
  // Automatic viewing shows the set views one after another and returns without reading a key.
  HeadlessLink link(Script("wait 1s\n"), dir.File("never.png"));
  ProgramResult result = RunHeadless(link, {"/t", kDemo});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find(kStatistics), std::string::npos);
  EXPECT_FALSE(link.ScriptDone());
  EXPECT_FALSE(link.ScreenshotWritten());
  EXPECT_FALSE(std::filesystem::exists(dir.File("never.png")));
}

TEST(HeadlessRun, AScriptedDragMovesAnObject) {
  TempDir dir;
  // The hat lies at about (445-565, 85-120) on the screen; it is picked up at a point of its own,
  // carried 120 pixels down in two movements and let go; the pointer then goes out of the way.
  HeadlessLink link(Script("screenshot " + dir.File("before.png") +
                           "\nmoveto 505 102\nwait 100\npress left\nmove 0 60\nmove 0 60\nwait 100\n"
                           "release left\nwait 200\nmoveto 600 460\nwait 100\nscreenshot " +
                           dir.File("after.png") + "\n"),
                    "");
  ProgramResult result = RunHeadless(link, {kDemo});
  EXPECT_EQ(result.status, 0) << result.err;
  RgbImage before, after;
  ASSERT_TRUE(ReadPng(dir.File("before.png"), before));
  ASSERT_TRUE(ReadPng(dir.File("after.png"), after));

  // The left part of the brim, clear of the bag below it.
  auto ground = before.At(32, 419);
  int hatPixels = 0, notMoved = 0, notCleared = 0;
  for (int y = 90; y < 120; ++y) {
    for (int x = 445; x < 486; ++x) {
      hatPixels += before.At(x, y) != ground;
      notMoved += after.At(x, y + 120) != before.At(x, y);
      notCleared += after.At(x, y) != ground;
    }
  }
  EXPECT_GT(hatPixels, 200) << "the region shows the hat before the drag";
  EXPECT_EQ(notMoved, 0) << "pixels of the hat not found 120 lines lower";
  EXPECT_EQ(notCleared, 0) << "pixels left behind at the hat's old place";
}
