// The whole program on the demo set, run in-process on the headless machine with timed input:
// the first picture on a 640 x 400 screen, and a copy of the set with a wider playfield scrolled
// one step, to its end and back, checked on the pictures the monitor showed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/screen.h"
#include "host/picture/picture_capture.h"
#include "host/run/program_runner.h"
#include "viewer/layout.h"
#include "viewer/viewer_loop.h"
#include "viewer_fixture.h"

namespace {

constexpr int kWidth = 640, kHeight = 400;
constexpr uint8_t kDemoBorder = 39;
constexpr int kDemoTop = 40;  // the 576 x 360 playfield on 640 x 400, below the menu bar's room

// What the monitor showed, with the place of the cursor drawn on it.
struct Shot {
  RgbImage image;
  int cursorX, cursorY;

  // The cursor is 16 x 16 from its hot spot; at the right edge its rows run on into the start of
  // the next lines of display memory.
  bool UnderCursor(int x, int y) const {
    const int p = y * kWidth + x;
    for (int r = 0; r < kCursorSize; ++r) {
      const int start = (cursorY + r) * kWidth + cursorX;
      if (p >= start && p < start + kCursorSize) return true;
    }
    return false;
  }
};

Shot TakeShot() { return {CaptureMonitor(), CursorState.x, CursorState.y}; }

// Pixels where `later` does not show what `earlier` showed `shift` columns further right.
// The menu bar stays at the top centre of the screen while the canvas scrolls under it.
bool OnMenuBar(int x, int y) { return y < 40 && x >= 215 && x <= 424; }

int Differences(const Shot& earlier, const Shot& later, int shift) {
  int differences = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int from = x + shift;
      if (from < 0 || from >= kWidth || later.UnderCursor(x, y) || earlier.UnderCursor(from, y)) continue;
      if (OnMenuBar(x, y) || OnMenuBar(from, y)) continue;
      differences += later.image.At(x, y) != earlier.image.At(from, y);
    }
  }
  return differences;
}

class Scenario : public ::testing::Test {
 protected:
  void SetUp() override { FreshMachine(); }

  // Copies the demo set into the temporary directory, with its playfield line as given.
  std::string DemoCopy(const std::string& playfield) {
    const std::filesystem::path demo = std::filesystem::path(MODAVU_SOURCE_DIR) / "samples" / "demo";
    for (const auto& entry : std::filesystem::directory_iterator(demo)) {
      std::filesystem::copy_file(entry.path(), dir.File(entry.path().filename().string()));
    }
    const std::string cnf = dir.File("DEMO.CNF");
    std::string text = ReadWholeFile(cnf);
    const size_t at = text.find("(576,360)");
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) text.replace(at, 9, playfield);
    std::ofstream(cnf, std::ios::binary) << text;
    return cnf;
  }

  // Runs the program with the script playing from the moment the viewer shows the set.
  int Run(const std::vector<std::string>& args) {
    std::vector<std::string> words = {"/usr/local/bin/modavu"};
    words.insert(words.end(), args.begin(), args.end());
    script.Play();
    return RunProgram(words);
  }

  // Waits for the first picture of the viewer.
  InputScript& WhenShown() {
    return script.When([] { return CursorState.visible != 0; }, [] {});
  }

  // A yield hook that moves the mouse by (dx, dy) at every yield point while `pushing` is set.
  void PushWhile(const bool& pushing, const int& dx) {
    TheMachine().yieldHooks.push_back([&pushing, &dx] {
      if (pushing) TheMachine().busMouse.MoveMouse(dx, 0);
    });
  }

  TempDir dir;
  InputScript script;
};

TEST_F(Scenario, TheDemoSetShowsCentredBelowTheBorderAndStaysPutAtTheEdges) {
  const std::string cnf = DemoCopy("(576,360)");
  std::vector<Shot> shots;
  std::vector<uint8_t> border, beside, rug;
  WhenShown().After(200, [&] {
    shots.push_back(TakeShot());
    // Above the playfield, left and right of the middle where the menu bar stands.
    for (int y = 0; y < kDemoTop; y += 3) {
      for (int x : {0, 100, 199, 440, 520, 639}) border.push_back(MonitorIndexAt(x, y));
    }
    for (int y = kDemoTop; y < kHeight; y += 9) {
      for (int x : {0, 31, 608, 639}) beside.push_back(MonitorIndexAt(x, y));
    }
    // The rug lies at playfield (126, 318); 40 pixels into it, halfway down, its own colours.
    rug.push_back(MonitorIndexAt(32 + 126 + 40, kDemoTop + 318 + 20));
  });
  script.Move(10, 400, 0).Move(100, -800, 0).Move(100, 0, -300).Move(100, 0, 600);
  script.After(300, [&] { shots.push_back(TakeShot()); });
  script.Key(10, kKeyEsc);

  const int status = Run({"/m=0a", cnf});

  EXPECT_EQ(status, 0) << TheMachine().console.Output(2);
  EXPECT_TRUE(script.Done());
  EXPECT_NE(TheMachine().console.Output(1).find("Screen size : (576,360)\n"), std::string::npos);
  for (uint8_t index : border) EXPECT_EQ(index, kDemoBorder);
  for (uint8_t index : beside) EXPECT_EQ(index, kDemoBorder);
  ASSERT_EQ(rug.size(), 1u);
  EXPECT_GE(rug[0], 40);
  EXPECT_LE(rug[0], 43);
  ASSERT_EQ(shots.size(), 2u);
  // A playfield that fits does not scroll, whichever edge the pointer is pushed against.
  EXPECT_EQ(Differences(shots[0], shots[1], 0), 0);
}

TEST_F(Scenario, AWiderPlayfieldScrollsByEightAndBackWithTheSamePicture) {
  const std::string cnf = DemoCopy("(800,360)");
  std::vector<Shot> shots;
  std::vector<int16_t> origins;
  std::vector<int> notBorder;  // pixels above the playfield, beside the menu bar, in another colour
  bool pushing = false;
  int dx = 0;
  PushWhile(pushing, dx);
  auto shoot = [&] {
    shots.push_back(TakeShot());
    origins.push_back(ScrollOriginX);
    int n = 0;
    for (int y = 0; y < kDemoTop; ++y) {
      for (int x = 0; x < kWidth; ++x) n += (x < 215 || x > 424) && MonitorIndexAt(x, y) != kDemoBorder;
    }
    notBorder.push_back(n);
  };
  WhenShown().After(200, shoot);
  // From the middle exactly onto the right edge: one step.
  script.Move(10, 319, 0).After(300, shoot);
  // Pushing on, to the end; then all the way back.
  script.After(10, [&] { pushing = true, dx = 2; }).After(3000, [&] { pushing = false; }).After(200, shoot);
  script.After(10, [&] { pushing = true, dx = -2; }).After(3000, [&] { pushing = false; }).After(200, shoot);
  script.Key(10, kKeyEsc);

  const int status = Run({"/m=0a", cnf});

  EXPECT_EQ(status, 0) << TheMachine().console.Output(2);
  ASSERT_TRUE(script.Done());
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_EQ(origins, (std::vector<int16_t>{0, 8, 160, 0}));
  EXPECT_EQ(notBorder, (std::vector<int>{0, 0, 0, 0}));
  // The canvas moved left under the screen by exactly the scroll distance, with the strips drawn
  // on the way matching what the first full picture showed.
  EXPECT_EQ(Differences(shots[0], shots[1], 8), 0);
  EXPECT_EQ(Differences(shots[0], shots[2], 160), 0);
  EXPECT_EQ(Differences(shots[0], shots[3], 0), 0);
  // And it did move: the first picture differs from itself shifted.
  EXPECT_GT(Differences(shots[0], shots[0], 8), 1000);
}

}  // namespace
