// The headless front-end: the virtual clock, a script of input, screenshots, and the end of the run.
#pragma once

#include <string>
#include <vector>

#include "host/console_polls.h"
#include "host/input_script.h"
#include "host/quit_request.h"
#include "host/script_player.h"
#include "pc98/host_link.h"

// The script starts when the program first asks for a key: the set is on the screen then, and the
// mouse is listening. When the script is done (at once without one), the screenshot is taken, if
// one was asked for, and the program is asked to quit (QuitRequest). The run ends when the
// program exits.
class HeadlessLink : public HostLink {
 public:
  HeadlessLink(std::vector<ScriptStep> steps, std::string screenshot)
      : player_(std::move(steps)), screenshot_(std::move(screenshot)) {}

  void OnYield(Machine& machine) override;

  // The script ran to its end (and the screenshot, if asked for, was attempted).
  bool ScriptDone() const { return quit_.Started(); }
  bool ScreenshotWritten() const { return screenshotWritten_; }

 private:
  ScriptPlayer player_;
  std::string screenshot_;
  bool screenshotWritten_ = false;
  ConsolePolls polls_;
  QuitRequest quit_;
};

// Where a run without a display leaves its picture: modavu-screenshot.png in the current
// directory, or in the temporary directory when the current one cannot be written.
std::string FallbackScreenshotPath();
