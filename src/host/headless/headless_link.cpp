#include "host/headless/headless_link.h"

#include <unistd.h>

#include <filesystem>

#include "pc98/machine/machine.h"

void HeadlessLink::OnYield(Machine& m) {
  uint64_t now = m.clock.NowMicros();
  bool polled = polls_.Since(m.console);
  bool buttonsPolled = m.buttonPolls != buttonPollsSeen_;
  buttonPollsSeen_ = m.buttonPolls;
  if (polled) {
    keyPolled_ = true;
    lastKeyPollMicros_ = now;
  }
  if (!player_.Started()) {
    if (!polled && !(buttonsPolled && player_.HasSteps())) {
      Decline(m, now, buttonsPolled);
      return;
    }
    player_.Start(now);
  }
  player_.Play(m, now);
  if (player_.Finished() && !quit_.Started()) {
    if (!screenshot_.empty()) screenshotWritten_ = SaveScreenshot(screenshot_);
    quit_.Start(now);
  }
  if (player_.Finished()) Decline(m, now, buttonsPolled);
  quit_.Step(m.console, now, polled);
}

void HeadlessLink::Decline(Machine& m, uint64_t now, bool buttonsPolled) {
  if (declining_) {
    if (now < declineReleaseMicros_) return;
    m.busMouse.SetMouseButtons(false, false);
    declining_ = false;
    declineRestMicros_ = now + ScriptPlayer::kKeyMicros;
    return;
  }
  const bool menuWaits = buttonsPolled && (!keyPolled_ || now - lastKeyPollMicros_ >= kMenuQuietMicros);
  if (!menuWaits || now < declineRestMicros_) return;
  m.busMouse.SetMouseButtons(false, true);
  declining_ = true;
  declineReleaseMicros_ = now + ScriptPlayer::kButtonMicros;
}

std::string FallbackScreenshotPath() {
  std::error_code ec;
  std::filesystem::path dir = access(".", W_OK) == 0 ? std::filesystem::current_path(ec)
                                                     : std::filesystem::temp_directory_path(ec);
  return (dir / "modavu-screenshot.png").string();
}
