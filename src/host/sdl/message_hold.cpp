#include "host/sdl/message_hold.h"

bool MessageHold::ProgramSaidSomething(const Console& console) {
  return !console.Output(2).empty() || console.Output(1).find('\a') != std::string::npos;
}

bool MessageHold::Look(const Console& console, bool boardShown, uint64_t now) {
  if (state_ == State::kBeforeTheSet && boardShown) {
    state_ = ProgramSaidSomething(console) ? State::kHolding : State::kOver;
    endMicros_ = now + kLongestMicros;
  }
  if (Holding() && now >= endMicros_) state_ = State::kOver;
  return Holding();
}

void MessageHold::Dismiss() {
  if (Holding()) state_ = State::kOver;
}
