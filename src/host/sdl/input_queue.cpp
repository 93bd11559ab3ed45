#include "host/sdl/input_queue.h"

#include "pc98/machine/machine.h"

namespace {

constexpr uint8_t kLeft = 1, kRight = 2;

}  // namespace

void InputQueue::PressButtons(bool left, bool right) {
  const auto state = static_cast<uint8_t>((left ? kLeft : 0) | (right ? kRight : 0));
  if (buttons_.size() >= kMaxButtonStates) buttons_.clear();
  buttons_.push_back(state);
}

void InputQueue::HoldKey(uint8_t keyCode, bool held) { keys_.push_back({false, keyCode, held}); }

void InputQueue::TypeKey(uint8_t character, bool repeat) {
  if (repeat && (keyInFlight_ || !keys_.empty())) return;
  keys_.push_back({true, character, true});
}

bool InputQueue::Feed(Machine& m) {
  bool fed = FeedButtons(m);
  fed |= FeedKeys(m);
  return fed;
}

bool InputQueue::FeedButtons(Machine& m) {
  if (buttons_.empty()) return false;
  if (!m.busMouse.InterruptEnabled()) {
    buttonsIn_ = buttons_.back();
    buttons_.clear();
    buttonsInFlight_ = false;
    m.busMouse.SetMouseButtons(buttonsIn_ & kLeft, buttonsIn_ & kRight);
    return true;
  }
  if (buttonsInFlight_ && !buttonsReported_ && m.busMouse.ButtonsReported()) {
    buttonsReported_ = true;
    pollsAtReport_ = m.buttonPolls;
  }
  if (buttonsInFlight_ && !(buttonsReported_ && m.buttonPolls > pollsAtReport_ + 1)) return false;
  buttonsIn_ = buttons_.front();
  buttons_.pop_front();
  buttonsInFlight_ = true;
  buttonsReported_ = false;
  m.busMouse.SetMouseButtons(buttonsIn_ & kLeft, buttonsIn_ & kRight);
  return true;
}

bool InputQueue::FeedKeys(Machine& m) {
  // A menu reads its keys directly: its next look lets the next key in, as a status poll does.
  const uint64_t polls = m.console.statusPolls + m.console.directInputs;
  if (keyInFlight_) {
    if (characterInFlight_ && !characterTaken_) {
      if (m.console.KeyWaiting()) return false;
      characterTaken_ = true;
      pollsAtKey_ = polls;
    }
    if (polls <= pollsAtKey_ + (characterInFlight_ ? 0 : 1)) return false;
    keyInFlight_ = false;
  }
  if (keys_.empty()) return false;
  const KeyInput key = keys_.front();
  keys_.pop_front();
  if (key.character) m.console.PushKey(key.code);
  else m.keyboard.SetKeyHeld(key.code, key.held);
  keyInFlight_ = true;
  characterInFlight_ = key.character;
  characterTaken_ = false;
  pollsAtKey_ = polls;
  return true;
}

void InputQueue::LetGo(Machine& m) {
  buttons_.clear();
  keys_.clear();
  buttonsIn_ = 0;
  buttonsInFlight_ = keyInFlight_ = false;
  m.busMouse.SetMouseButtons(false, false);
  m.keyboard.ReleaseAllKeys();
}
