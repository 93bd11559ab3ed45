// The SDL front-end on the real clock: host events into the machine's devices, the picture out to
// the window at the monitor's rate, and rest for the host while the program only polls.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "host/console_polls.h"
#include "host/idle_throttle.h"
#include "host/quit_request.h"
#include "host/sdl_window.h"
#include "pc98/host_link.h"

// Mouse motion and buttons go to the bus mouse while the mouse is grabbed (from when the window
// gains focus, or on a click after SdlWindow::kReleaseKey let it go); keys go to the console input
// and the keyboard BIOS (key_mapping.h). Closing the window quits as ESC does (QuitRequest). An
// audio device for the sound board's output belongs beside the window here.
class SdlLink : public HostLink {
 public:
  explicit SdlLink(SdlWindow& window) : window_(window) {}

  void OnYield(Machine& machine) override;
  // A configuration the program opens names the window.
  void OnFileOpened(const std::string& hostPath, const char* mode) override;

  static constexpr uint64_t kFrameMicros = 16'667;  // the monitor's 60 Hz
  // Host events more often than frames, so that the bus mouse reports fresh motion each period.
  static constexpr uint64_t kEventMicros = 4'000;

 private:
  // Returns whether any input reached the machine.
  bool PumpEvents(Machine& machine, uint64_t nowMicros);
  bool OnMouse(const SDL_Event& event, Machine& machine);
  bool OnKey(const SDL_KeyboardEvent& event, Machine& machine);
  // Nothing stays held when the window loses the keyboard and the mouse.
  void LetGo(Machine& machine);

  SdlWindow& window_;
  IdleThrottle throttle_;
  QuitRequest quit_;
  ConsolePolls polls_;
  bool askedForKey_ = false;
  uint64_t nextFrameMicros_ = 0, nextEventsMicros_ = 0;
  bool left_ = false, right_ = false;
  // The click that grabbed the mouse is the window's, not the program's, up to its release.
  uint8_t swallowedButton_ = 0;
};
