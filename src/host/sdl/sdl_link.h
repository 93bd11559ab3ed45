// The SDL front-end on the real clock: host events into the machine's devices, what changed in the
// picture out to the window, and rest for the host while the program only polls.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "host/run/console_polls.h"
#include "host/sdl/idle_throttle.h"
#include "host/sdl/input_queue.h"
#include "host/sdl/message_hold.h"
#include "host/picture/monitor_frame.h"
#include "host/sdl/right_button_note.h"
#include "host/sdl/sdl_window.h"
#include "pc98/machine/host_link.h"

// Mouse motion and buttons go to the bus mouse while the mouse is grabbed (from when the window
// gains focus, or on a click after SdlWindow::kReleaseKey let it go); keys go to the console input
// and the keyboard BIOS (key_mapping.h); buttons and keys pass through an InputQueue, so that the
// program sees each one. Closing the window ends the run at the next yield through DOS's exit
// (EndRun), whatever the program is doing: the exit actions put the machine back and remove the
// work directory, and the sound stops with the board, rather than the program being asked with an
// ESC to end its own way, which a menu does not hear and a sound playing at the end would hold up.
// A set dropped on the window ends the run the same way, with status 0 and nothing saved, for
// the front-end to start a run on that set. An audio device for the sound board's output belongs
// beside the window here.
//
// A frame goes to the window only when the picture changed: at once while the program answers
// input, else at most at the monitor's rate. While
// the program only polls, the front-end waits for the next host event, the next deadline of the
// machine's devices (NextDeadlineMicros) or the next frame due, whichever comes first.
//
// When the program said something while it loaded the set (message_hold.h), the window shows the
// set at once, with the last lines of the text screen on a band over its bottom for a while; the
// key or click that takes the band away reaches the program as any other.
//
// While the window shows the set, the title names the right button's mode for a few seconds after
// each change (right_button_note.h).
class SdlLink : public HostLink {
 public:
  explicit SdlLink(SdlWindow& window) : window_(window) {}

  void OnYield(Machine& machine) override;
  // A configuration the program opens names the window.
  void OnFileOpened(const std::string& hostPath, const char* mode) override;
  // The picture of the moment stays up while the program runs, and the pointer is the user's again
  // for the terminal.
  void OnHostProgram(Machine& m) override;
  // The window's events go on while a host program runs; a closed window ends that program.
  bool ChildMayRun() override;

  // The user closed the window.
  bool Closed() const { return closed_; }
  // A set file the user dropped on the window, for which the run ended; empty while none was.
  const std::string& DroppedSet() const { return dropped_; }
  // Called once, when the board's picture first shows: the set is up. With the host path of the
  // configuration the program read last, if any.
  std::function<void(const std::string& configurationPath)> setShown;

  static constexpr uint64_t kFrameMicros = 16'667;  // the monitor's 60 Hz
  // Host events more often than frames while the program is busy, so that the bus mouse reports
  // fresh motion each period.
  static constexpr uint64_t kEventMicros = 4'000;
  // Without a display's events to wake it, a wait looks for SDL's own (a quit on a signal) this often.
  static constexpr uint64_t kEventlessWaitMicros = 50'000;
  // While input waits for the program's next look, a rest is this short at most.
  static constexpr uint64_t kQueueWaitMicros = 1'000;

 private:
  // Shows or takes away the band of messages; returns whether it did.
  bool FollowBand(Machine& machine, uint64_t nowMicros);
  // Puts what changed in the picture on the window, at most once a frame; returns whether it did.
  bool ShowFrame(uint64_t nowMicros);
  // Sleeps until the next host event or the next thing due.
  void Rest(Machine& machine, uint64_t nowMicros);
  // Returns whether any input reached the machine.
  bool PumpEvents(Machine& machine);
  bool OnEvent(const SDL_Event& event, Machine& machine);
  bool OnMouse(const SDL_Event& event, Machine& machine);
  bool OnKey(const SDL_KeyboardEvent& event);
  // What the layout typed: "/", "E", "e" and space come this way (key_mapping.h).
  bool OnText(const SDL_TextInputEvent& event);
  // The window was closed: it goes, and the run ends at the yield.
  void Close();
  // A file dropped on the window: a set ends the run at the yield; anything else is refused.
  void OnDrop(char* file);
  // Whether the run is to end at the next yield.
  bool Ending() const { return closed_ || !dropped_.empty(); }
  // Nothing stays held when the window loses the keyboard and the mouse.
  void LetGo(Machine& machine);

  SdlWindow& window_;
  MonitorFrame frame_;
  IdleThrottle throttle_;
  ConsolePolls polls_;
  // Buttons and keys, on their way to the program in order (the motion goes straight in).
  InputQueue queue_;
  bool askedForKey_ = false;
  bool closed_ = false;
  bool setShownSaid_ = false;
  std::string dropped_, configurationPath_;
  // Whether the text that follows the last key down counts, and whether that key repeated.
  bool textCounts_ = false, textRepeats_ = false;
  uint64_t nextFrameMicros_ = 0, nextEventsMicros_ = 0;
  // When input last reached the machine.
  static constexpr uint64_t kNoInput = UINT64_MAX;
  uint64_t inputMicros_ = kNoInput;
  bool left_ = false, right_ = false;
  // The click that grabbed the mouse is the window's, not the program's, up to its release.
  uint8_t swallowedButton_ = 0;
  MessageHold hold_;
  bool bandShown_ = false;
  // The character generator's glyph reads when the band came.
  uint64_t bandGlyphReads_ = 0;
  RightButtonNote rightButton_;
};
