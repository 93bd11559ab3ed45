// The window's size and scale on SDL's dummy video driver, whose desktop is 1024 x 768: the
// picture times the whole scale that fits, or the one asked for when it fits, taken again when the
// program changes its display mode, also after the user resized the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/board_detect.h"
#include "display/display_mode.h"
#include "host/picture/monitor_frame.h"
#include "host/sdl/sdl_window.h"
#include "support/program_harness.h"

namespace {

constexpr int16_t kMode640x480 = 0x00, kMode1024x768 = 0x20;

// The board shows display mode m, and the window what the monitor shows.
void ShowMode(SdlWindow& window, MonitorFrame& frame, int16_t m) {
  SetMode(m);
  window.Present(frame, frame.Update());
}

std::pair<int, int> SizeOf(const SdlWindow& window) {
  int w = 0, h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(window.Id()), &w, &h);
  return {w, h};
}

struct SizeCase {
  const char* name;
  int scale;
  std::vector<std::pair<int, int>> sizes;  // after 640 x 480, 1024 x 768 and 640 x 480 again
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class WindowSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WindowSize, FollowsEachNewModeWithItsScale) {
  // SDL's off-screen driver: a desktop of 1024 x 768 and no window manager.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string reason;
  std::unique_ptr<SdlWindow> window = SdlWindow::Open(GetParam().scale, false, reason);
  if (!window) GTEST_SKIP() << reason;
  FreshMachine();
  ASSERT_EQ(InitDisplay(), 0);
  SetMode(kMode640x480);
  SwitchCrt(1);
  MonitorFrame frame;
  window->Present(frame, frame.Update());
  window->Reveal(640, 480);
  std::vector<std::pair<int, int>> sizes = {SizeOf(*window)};
  // The user makes the window larger; a new mode still gets a window of its own.
  SDL_SetWindowSize(SDL_GetWindowFromID(window->Id()), 900, 700);
  window->Resized(900, 700);
  ShowMode(*window, frame, kMode640x480);
  EXPECT_EQ(SizeOf(*window), std::make_pair(900, 700)) << "the same mode keeps the user's size";
  ShowMode(*window, frame, kMode1024x768);
  sizes.push_back(SizeOf(*window));
  ShowMode(*window, frame, kMode640x480);
  sizes.push_back(SizeOf(*window));
  EXPECT_EQ(sizes, GetParam().sizes);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, WindowSize,
    ::testing::Values(SizeCase{"TheLargestThatFits", 0, {{640, 480}, {1024, 768}, {640, 480}}},
                      SizeCase{"TheOneAskedForCutToTheDesktop", 2, {{640, 480}, {1024, 768}, {640, 480}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

std::unique_ptr<SdlWindow> OpenDummy(int scale, std::string& reason) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  return SdlWindow::Open(scale, false, reason);
}

}  // namespace

TEST(SdlWindow, AScaleThatDoesNotFitIsCutToWhatFitsAndSaidOnce) {
  struct Case {
    int scale;
    int width, height;  // the window for a 320 x 200 picture
    bool said;
  };
  for (Case c : {Case{3, 960, 600, false}, Case{4, 960, 600, true}, Case{8, 960, 600, true}, Case{0, 960, 600, false},
                 Case{1, 320, 200, false}}) {
    std::string reason;
    testing::internal::CaptureStderr();
    auto window = OpenDummy(c.scale, reason);
    ASSERT_TRUE(window) << reason;
    window->Reveal(320, 200);
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(window->Id()), &w, &h);
    EXPECT_EQ(w, c.width) << "--scale " << c.scale;
    EXPECT_EQ(h, c.height) << "--scale " << c.scale;
    window.reset();
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.said) {
      EXPECT_EQ(said, "modavu: --scale " + std::to_string(c.scale) +
                          " does not fit the desktop (1024x768); the window is scaled by 3\n");
    } else {
      EXPECT_EQ(said, "") << "--scale " << c.scale;
    }
  }
}

TEST(SdlWindow, AResizedWindowScalesByWholeNumbers) {
  std::string reason;
  auto window = OpenDummy(0, reason);
  ASSERT_TRUE(window) << reason;
  window->Reveal(320, 200);
  SDL_Window* sdlWindow = SDL_GetWindowFromID(window->Id());
  SDL_SetWindowSize(sdlWindow, 1000, 700);
  window->Resized(1000, 700);
  SDL_Renderer* renderer = SDL_GetRenderer(sdlWindow);
  // The picture's size, as showing a frame sets it.
  SDL_RenderSetLogicalSize(renderer, 320, 200);
  float x = 0, y = 0;
  SDL_RenderGetScale(renderer, &x, &y);
  EXPECT_EQ(x, 3.0f) << "not 1000 / 320";
  EXPECT_EQ(y, 3.0f);
}
