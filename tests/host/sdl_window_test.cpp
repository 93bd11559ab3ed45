// The window's size and scale on SDL's dummy video driver, whose desktop is 1024 x 768.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "host/sdl_window.h"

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
