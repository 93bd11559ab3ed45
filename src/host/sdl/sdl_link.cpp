#include "host/sdl/sdl_link.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "host/sdl/key_mapping.h"
#include "host/run/run_end.h"
#include "host/sdl/dropped_file.h"
#include "host/sdl/window_title.h"
#include "pc98/machine/machine.h"
#include "viewer/viewer_loop.h"

void SdlLink::OnYield(Machine& m) {
  uint64_t now = m.clock.NowMicros();
  bool polled = polls_.Since(m.console);
  // A menu that reads the keys directly waits for the user too, on the text screen before any
  // picture of the board.
  askedForKey_ |= polled || m.console.directInputs != 0;
  bool input = false;
  if (now >= nextEventsMicros_) {
    input |= PumpEvents(m);
    nextEventsMicros_ = now + kEventMicros;
  }
  input |= queue_.Feed(m);
  if (input) inputMicros_ = now;
  bool activity = input;
  activity |= frame_.WrittenSinceAsked();
  activity |= FollowBand(m, now);
  activity |= ShowFrame(now);
  if (rightButton_.Look(RightButtonMode(), frame_.BoardPicture(), now)) window_.ShowNote(rightButton_.Text());
  if (Ending()) EndRun(0);
  if (throttle_.ShouldRest(now, activity)) Rest(m, now);
  if (Ending()) EndRun(0);
  throttle_.YieldDone(m.clock.NowMicros());
}

bool SdlLink::ShowFrame(uint64_t now) {
  bool shown = false;
  // What the program draws in answer to input shows at once; only the changes it makes by itself
  // (an animation's alarms) wait for the next frame.
  const bool answersInput = inputMicros_ != kNoInput && now - inputMicros_ < kFrameMicros;
  if ((now >= nextFrameMicros_ || answersInput) && frame_.Stale()) {
    const RowSpan rows = frame_.Update();
    if (!rows.Empty()) {
      window_.Present(frame_, rows);
      nextFrameMicros_ = now + kFrameMicros;
      shown = true;
    }
  }
  if (!setShownSaid_ && frame_.BoardPicture()) {
    setShownSaid_ = true;
    if (setShown) setShown(configurationPath_);
  }
  // The board's picture, or the program waiting for the user while the monitor stays on the
  // PC-98's own screen (/c), or the messages held: there is a window to see and to type into.
  if (frame_.Width() > 0 && (frame_.BoardPicture() || askedForKey_)) {
    window_.Reveal(frame_.Width(), frame_.Height());
  }
  return shown;
}

bool SdlLink::FollowBand(Machine& m, uint64_t now) {
  const uint64_t glyphReads = m.characterGenerator ? m.characterGenerator->GlyphReads() : 0;
  const bool before = hold_.Holding();
  if (hold_.Look(m.console, MonitorShowsBoard(), now) && !before) bandGlyphReads_ = glyphReads;
  // Text drawn on the program's picture is a popup: a question, which the band must not cover.
  if (hold_.Holding() && glyphReads != bandGlyphReads_) hold_.Dismiss();
  if (hold_.Holding() == bandShown_) return false;
  bandShown_ = hold_.Holding();
  window_.ShowBand(bandShown_ ? MessageHold::BandPicture() : RgbImage{});
  return true;
}

void SdlLink::Rest(Machine& m, uint64_t now) {
  uint64_t wake = NextDeadlineMicros();
  if (frame_.Stale()) wake = std::min(wake, nextFrameMicros_);
  wake = std::min(wake, hold_.EndMicros());
  wake = std::min(wake, rightButton_.EndMicros());
  // Input waits for the program to look again.
  if (queue_.Waiting()) wake = std::min(wake, now + kQueueWaitMicros);
  const IdleThrottle::Wait wait = IdleThrottle::WaitUntil(now, wake);
  if (wait.sleepMicros > 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(wait.sleepMicros));
  } else if (wait.eventMillis != 0 && !window_.EventsWake()) {
    std::this_thread::sleep_for(std::chrono::microseconds(std::min<uint64_t>(wait.eventMillis * 1000ull, kEventlessWaitMicros)));
    if (PumpEvents(m)) inputMicros_ = m.clock.NowMicros();
  } else if (wait.eventMillis != 0) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, wait.eventMillis)) {
      uint64_t woke = m.clock.NowMicros();
      // The event that woke the wait, then the rest in the queue: both are taken, whichever is input.
      const bool wokeByInput = OnEvent(event, m);
      const bool queuedInput = PumpEvents(m);
      if (wokeByInput || queuedInput) inputMicros_ = woke;
      nextEventsMicros_ = woke + kEventMicros;
    }
  }
  throttle_.Rested(m.clock.NowMicros());
}

void SdlLink::OnHostProgram(Machine&) {
  window_.Grab(false);
  const RowSpan rows = frame_.Update();
  if (!rows.Empty()) window_.Present(frame_, rows);
}

void SdlLink::OnFileOpened(const std::string& hostPath, const char* mode) {
  if (std::string name = OpenedConfiguration(hostPath, mode); !name.empty()) {
    window_.ShowConfiguration(name);
    configurationPath_ = hostPath;
  }
}

bool SdlLink::ChildMayRun() {
  PumpEvents(TheMachine());
  return !Ending();
}

bool SdlLink::PumpEvents(Machine& m) {
  bool input = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) input |= OnEvent(event, m);
  return input;
}

bool SdlLink::OnEvent(const SDL_Event& event, Machine& m) {
  switch (event.type) {
    case SDL_QUIT:
      Close();
      return false;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: Close(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: window_.Grab(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          window_.Grab(false);
          LetGo(m);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: window_.Resized(event.window.data1, event.window.data2); break;
        case SDL_WINDOWEVENT_EXPOSED: window_.Redraw(); break;
        default: break;
      }
      return false;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return OnMouse(event, m);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return OnKey(event.key);
    case SDL_TEXTINPUT: return OnText(event.text);
    case SDL_DROPFILE:
      OnDrop(event.drop.file);
      return false;
    default: return false;
  }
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
  // The click takes the messages away, and is the program's as any other.
  if (down) hold_.Dismiss();
  if (!down && button == swallowedButton_) {
    swallowedButton_ = 0;
    return false;
  }
  if (button == SDL_BUTTON_LEFT) left_ = down;
  else if (button == SDL_BUTTON_RIGHT) right_ = down;
  else return false;
  queue_.PressButtons(left_, right_);
  return true;
}

bool SdlLink::OnKey(const SDL_KeyboardEvent& event) {
  bool down = event.type == SDL_KEYDOWN;
  SDL_Keycode key = event.keysym.sym;
  if (key == SdlWindow::kReleaseKey) {
    if (down) window_.Grab(false);
    return false;
  }
  // The key takes the messages away, and is the program's as any other.
  if (down) hold_.Dismiss();
  const int held = HeldKeyCode(event.keysym);
  bool fed = false;
  if (held >= 0 && !event.repeat) {
    // With ALT or the system key a key is the desktop's and goes down for nobody here; a key let go
    // is let go whatever is held, since it may have gone down before them.
    const bool desktops = down && TypesToo(held) && (event.keysym.mod & (KMOD_ALT | KMOD_GUI));
    if (!desktops) {
      queue_.HoldKey(static_cast<uint8_t>(held), down);
      fed = true;
    }
  }
  if ((held >= 0 && !TypesToo(held)) || !down) return fed;
  // A key held down repeats, as the PC-98's keyboard does.
  int code = ConsoleCode(event.keysym);
  // The text this key types follows; it counts only when the key itself gave nothing (a digit key
  // gives its digit, not the "/" a German layout types with SHIFT).
  textCounts_ = code < 0 && !(event.keysym.mod & (KMOD_ALT | KMOD_GUI));
  textRepeats_ = event.repeat;
  if (code < 0) return fed;
  queue_.TypeKey(static_cast<uint8_t>(code), event.repeat);
  return true;
}

bool SdlLink::OnText(const SDL_TextInputEvent& event) {
  int code = TextCode(event.text);
  if (!textCounts_ || code < 0) return false;
  queue_.TypeKey(static_cast<uint8_t>(code), textRepeats_);
  return true;
}

void SdlLink::Close() {
  window_.Hide();
  closed_ = true;
}

void SdlLink::OnDrop(char* file) {
  const std::string set = TakeDroppedSet(file);
  // Of several files dropped at once, the first set is opened.
  if (dropped_.empty()) dropped_ = set;
}

void SdlLink::LetGo(Machine& m) {
  left_ = right_ = false;
  swallowedButton_ = 0;
  queue_.LetGo(m);
}
