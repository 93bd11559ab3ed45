#include "host/headless/script_player.h"

#include <algorithm>
#include <cstdio>

#include "host/picture/picture_capture.h"
#include "pc98/machine/machine.h"

namespace {

uint8_t HeldKey(ScriptControl control) {
  switch (control) {
    case ScriptControl::RollUp: return KeyboardBios::kRollUp;
    case ScriptControl::RollDown: return KeyboardBios::kRollDown;
    default: return KeyboardBios::kShift;
  }
}

}  // namespace

void ScriptPlayer::Start(uint64_t nowMicros) {
  started_ = true;
  dueMicros_ = nowMicros_ = nowMicros;
}

void ScriptPlayer::Play(Machine& machine, uint64_t nowMicros) {
  if (!started_) return;
  nowMicros_ = nowMicros;
  while (dueMicros_ <= nowMicros) {
    if (!moves_.empty()) {
      dueMicros_ += MoveOn(machine);
    } else if (next_ < steps_.size()) {
      dueMicros_ += Begin(steps_[next_++], machine);
    } else {
      return;
    }
  }
}

uint64_t ScriptPlayer::Begin(const ScriptStep& step, Machine& m) {
  switch (step.action) {
    case ScriptAction::Wait: return step.micros;
    case ScriptAction::Move: moves_.emplace_back(step.x, step.y); return 0;
    case ScriptAction::MoveTo:
      moves_.emplace_back(-kHomeCounts, -kHomeCounts);
      moves_.emplace_back(step.x, step.y);
      return 0;
    case ScriptAction::Press:
    case ScriptAction::Release: {
      bool down = step.action == ScriptAction::Press;
      if (step.control == ScriptControl::Left || step.control == ScriptControl::Right) {
        (step.control == ScriptControl::Left ? left_ : right_) = down;
        m.busMouse.SetMouseButtons(left_, right_);
      } else {
        m.keyboard.SetKeyHeld(HeldKey(step.control), down);
      }
      return kButtonMicros;
    }
    case ScriptAction::Key: m.console.PushKey(step.key); return kKeyMicros;
    case ScriptAction::Screenshot: SaveScreenshot(step.file); return 0;
  }
  return 0;
}

uint64_t ScriptPlayer::MoveOn(Machine& m) {
  auto& [dx, dy] = moves_.front();
  int sx = std::clamp(dx, -kLatchCounts, kLatchCounts);
  int sy = std::clamp(dy, -kLatchCounts, kLatchCounts);
  m.busMouse.MoveMouse(sx, sy);
  dx -= sx;
  dy -= sy;
  if (dx == 0 && dy == 0) moves_.pop_front();
  return m.busMouse.PeriodMicros() + kMoveMarginMicros;
}

bool SaveScreenshot(const std::string& path) {
  if (WritePng(path, CaptureMonitor())) return true;
  std::fprintf(stderr, "modavu: can't write the screenshot %s\n", path.c_str());
  return false;
}
