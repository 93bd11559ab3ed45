// The headless front-end: the virtual clock, a script of input, screenshots, and the end of the run.
#pragma once

#include <string>
#include <vector>

#include "host/run/console_polls.h"
#include "host/headless/input_script.h"
#include "host/run/quit_request.h"
#include "host/headless/script_player.h"
#include "pc98/machine/host_link.h"

// The script starts when the program first waits for input: it asks for a key (the set is on the
// screen then, and the mouse is listening), or, with a script to play, for a mouse button alone,
// as a menu that asks a question before the set is up does. When the script is done (at once
// without one), the screenshot is taken, if one was asked for, and the program is asked to quit
// (QuitRequest). A menu that waits while there is nothing (more) to play is answered with the
// right button, which is "no" to a question. The run ends when the program exits.
class HeadlessLink : public HostLink {
 public:
  HeadlessLink(std::vector<ScriptStep> steps, std::string screenshot)
      : player_(std::move(steps)), screenshot_(std::move(screenshot)) {}

  void OnYield(Machine& machine) override;

  // The script ran to its end (and the screenshot, if asked for, was attempted).
  bool ScriptDone() const { return quit_.Started(); }
  bool ScreenshotWritten() const { return screenshotWritten_; }

 private:
  // The right button, pressed for a menu that waits with no script to answer it.
  void Decline(Machine& machine, uint64_t nowMicros, bool buttonsPolled);

  // A menu waits: button polls, and no console poll for this long.
  static constexpr uint64_t kMenuQuietMicros = 50'000;

  ScriptPlayer player_;
  std::string screenshot_;
  bool screenshotWritten_ = false;
  ConsolePolls polls_;
  uint64_t buttonPollsSeen_ = 0;
  uint64_t lastKeyPollMicros_ = 0;
  bool keyPolled_ = false;
  // The decline in progress: the right button held until then; then a rest before the next.
  uint64_t declineReleaseMicros_ = 0, declineRestMicros_ = 0;
  bool declining_ = false;
  QuitRequest quit_;
};

// Where a run without a display leaves its picture: modavu-screenshot.png in the current
// directory, or in the temporary directory when the current one cannot be written.
std::string FallbackScreenshotPath();
