// The window front-end's size: the picture times the whole scale that fits, or the one asked for,
// taken again when the program changes its display mode, also after the user resized the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/board_detect.h"
#include "display/display_mode.h"
#include "host/monitor_frame.h"
#include "host/sdl_window.h"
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
                      SizeCase{"TheOneAskedFor", 2, {{1280, 960}, {2048, 1536}, {1280, 960}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
