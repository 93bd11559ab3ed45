#include "host/sdl_link.h"

#include <chrono>
#include <thread>

#include "host/key_mapping.h"
#include "host/picture_capture.h"
#include "host/window_title.h"
#include "pc98/machine.h"

void SdlLink::OnYield(Machine& m) {
  uint64_t now = m.clock.NowMicros();
  bool polled = polls_.Since(m.console);
  askedForKey_ |= polled;
  bool activity = false;
  if (now >= nextEventsMicros_) {
    activity |= PumpEvents(m, now);
    nextEventsMicros_ = now + kEventMicros;
  }
  if (now >= nextFrameMicros_) {
    bool boardPicture = m.board && m.board->ShowsBoard();
    RgbImage image = CaptureMonitor();
    // The board's picture, or the program waiting for the user while the monitor stays on the
    // PC-98's own screen (/c): either way there is a window to see and to type into.
    if (boardPicture || askedForKey_) window_.Reveal(image.width, image.height);
    activity |= window_.Present(image, boardPicture);
    nextFrameMicros_ += kFrameMicros;
    // After a stall (an external program, a long load) the next frame is due a frame from now,
    // not at once again and again.
    if (nextFrameMicros_ <= now) nextFrameMicros_ = now + kFrameMicros;
  }
  quit_.Step(m.console, now, polled);
  if (throttle_.ShouldSleep(now, activity)) {
    const uint64_t sleep = IdleThrottle::SleepMicros(now, NextDeadlineMicros());
    if (sleep > 0) std::this_thread::sleep_for(std::chrono::microseconds(sleep));
  }
  throttle_.YieldDone(m.clock.NowMicros());
}

void SdlLink::OnFileOpened(const std::string& hostPath, const char* mode) {
  if (std::string name = OpenedConfiguration(hostPath, mode); !name.empty()) window_.ShowConfiguration(name);
}

bool SdlLink::PumpEvents(Machine& m, uint64_t now) {
  bool input = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        window_.Hide();
        quit_.Start(now);
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            window_.Hide();
            quit_.Start(now);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: window_.Grab(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            window_.Grab(false);
            LetGo(m);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: window_.Resized(event.window.data1, event.window.data2); break;
          case SDL_WINDOWEVENT_EXPOSED: window_.Redraw(); break;
          default: break;
        }
        break;
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: input |= OnMouse(event, m); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: input |= OnKey(event.key, m); break;
      default: break;
    }
  }
  return input;
}

bool SdlLink::OnMouse(const SDL_Event& event, Machine& m) {
  if (event.type == SDL_MOUSEMOTION) {
    if (!window_.Grabbed()) return false;
    // SDL gives relative motion in the picture's pixels (the renderer's logical size), so the
    // pointer keeps pace with the host's at any scale.
    if (event.motion.xrel || event.motion.yrel) m.busMouse.MoveMouse(event.motion.xrel, event.motion.yrel);
    return true;
  }
  bool down = event.type == SDL_MOUSEBUTTONDOWN;
  uint8_t button = event.button.button;
  if (down && !window_.Grabbed()) {
    window_.Grab(true);
    swallowedButton_ = button;
    return false;
  }
  if (!down && button == swallowedButton_) {
    swallowedButton_ = 0;
    return false;
  }
  if (button == SDL_BUTTON_LEFT) left_ = down;
  else if (button == SDL_BUTTON_RIGHT) right_ = down;
  else return false;
  m.busMouse.SetMouseButtons(left_, right_);
  return true;
}

bool SdlLink::OnKey(const SDL_KeyboardEvent& event, Machine& m) {
  bool down = event.type == SDL_KEYDOWN;
  SDL_Keycode key = event.keysym.sym;
  if (key == SdlWindow::kReleaseKey) {
    if (down) window_.Grab(false);
    return false;
  }
  if (int held = HeldKeyCode(key); held >= 0) {
    m.keyboard.SetKeyHeld(static_cast<uint8_t>(held), down);
    return true;
  }
  if (!down) return false;
  // A key held down repeats, as the PC-98's keyboard does.
  int code = ConsoleCode(key, event.keysym.mod);
  if (code < 0) return false;
  m.console.PushKey(static_cast<uint8_t>(code));
  return true;
}

void SdlLink::LetGo(Machine& m) {
  left_ = right_ = false;
  swallowedButton_ = 0;
  m.busMouse.SetMouseButtons(false, false);
  for (uint8_t key : {KeyboardBios::kShift, KeyboardBios::kRollUp, KeyboardBios::kRollDown}) {
    m.keyboard.SetKeyHeld(key, false);
  }
}
