#include "host/sdl/right_button_note.h"

#include "viewer/viewer_loop.h"

const char* RightButtonNote::ModeWords(uint8_t mode) {
  switch (mode) {
    case kRightButtonNormal: return "menu bar colour";
    case kRightButtonComment: return "comments";
    default: return "comments and object information";
  }
}

bool RightButtonNote::Look(uint8_t mode, bool setShown, uint64_t nowMicros) {
  const std::string before = text_;
  if (!setShown) {
    known_ = false;
    text_.clear();
  } else if (!known_ || mode != mode_) {
    if (known_) {
      text_ = std::string("right button: ") + ModeWords(mode);
      endMicros_ = nowMicros + kShownMicros;
    }
    known_ = true;
    mode_ = mode;
  } else if (!text_.empty() && nowMicros >= endMicros_) {
    text_.clear();
  }
  return text_ != before;
}
