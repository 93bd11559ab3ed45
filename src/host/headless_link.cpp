#include "host/headless_link.h"

#include <unistd.h>

#include <filesystem>

#include "pc98/machine.h"

void HeadlessLink::OnYield(Machine& m) {
  uint64_t now = m.clock.NowMicros();
  bool polled = polls_.Since(m.console);
  if (!player_.Started()) {
    if (!polled) return;
    player_.Start(now);
  }
  player_.Play(m, now);
  if (player_.Finished() && !quit_.Started()) {
    if (!screenshot_.empty()) screenshotWritten_ = SaveScreenshot(screenshot_);
    quit_.Start(now);
  }
  quit_.Step(m.console, now, polled);
}

std::string FallbackScreenshotPath() {
  std::error_code ec;
  std::filesystem::path dir = access(".", W_OK) == 0 ? std::filesystem::current_path(ec)
                                                     : std::filesystem::temp_directory_path(ec);
  return (dir / "modavu-screenshot.png").string();
}
