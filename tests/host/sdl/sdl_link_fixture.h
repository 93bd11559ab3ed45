// A window on SDL's dummy video driver and the window front-end linked to a machine in the program's
// start state, for the tests that give the front-end synthetic events.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "host/run/program_runner.h"
#include "host/sdl/sdl_link.h"
#include "host/sdl/sdl_window.h"
#include "pc98/machine/machine.h"

// Synthetic events as SDL would queue them.
inline SDL_Event WindowEvent(uint8_t what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
inline SDL_Event Button(uint8_t button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}
inline SDL_Event Motion(int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}
// A key at its place on the keyboard; repeat marks the presses the keyboard's own repeat makes.
inline SDL_Event Key(SDL_Scancode place, SDL_Keycode key, bool down, uint16_t mod = 0, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = place;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  return e;
}
// A key at the place the layout gives it.
inline SDL_Event Key(SDL_Keycode key, bool down, uint16_t mod = 0, bool repeat = false) {
  return Key(SDL_GetScancodeFromKey(key), key, down, mod, repeat);
}
inline SDL_Event Text(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, text, sizeof e.text.text);
  return e;
}

class SdlLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The real clock, as a window run has it: rests then take the time they wait for. The program
    // as a run starts it, whatever a test before this one in the process left.
    ResetProgram({}, false).console.echo = false;
    std::string reason;
    window_ = SdlWindow::Open(1, false, reason);
    ASSERT_TRUE(window_) << reason;
    link_ = std::make_unique<SdlLink>(*window_);
    TheMachine().host = link_.get();
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  }
  void TearDown() override {
    TheMachine().host = nullptr;
    link_.reset();
    window_.reset();
  }

  static void Push(SDL_Event e) { SDL_PushEvent(&e); }

  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlLink> link_;
};
