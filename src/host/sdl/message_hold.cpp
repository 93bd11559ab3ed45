#include "host/sdl/message_hold.h"

#include <algorithm>

#include "pc98/video/text_screen.h"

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

RgbImage MessageHold::BandPicture() {
  const RgbImage screen = TextScreenPicture();
  constexpr int kRowHeight = TextScreen::kCellHeight;
  const size_t rowBytes = static_cast<size_t>(screen.width) * 3 * kRowHeight;
  auto used = [&](int row) {
    const auto begin = screen.rgb.begin() + static_cast<ptrdiff_t>(rowBytes * row);
    return std::any_of(begin, begin + static_cast<ptrdiff_t>(rowBytes), [](uint8_t c) { return c != 0; });
  };
  int last = screen.height / kRowHeight - 1;
  while (last >= 0 && !used(last)) --last;
  RgbImage band;
  if (last < 0) return band;
  int first = last;
  for (int shown = 1; first > 0 && shown < kBandRows; ++shown) --first;
  while (first < last && !used(first)) ++first;
  band.width = screen.width;
  band.height = (last - first + 1) * kRowHeight;
  band.rgb.assign(screen.rgb.begin() + static_cast<ptrdiff_t>(rowBytes * first),
                  screen.rgb.begin() + static_cast<ptrdiff_t>(rowBytes * (last + 1)));
  return band;
}
