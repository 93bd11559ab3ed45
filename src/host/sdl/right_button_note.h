// The right button's mode named in the window's title for a while after each change, so that a
// user who pressed TAB (perhaps by chance) sees what the next right click will do before a click
// recolours or hides the menu bar.
#pragma once

#include <cstdint>
#include <string>

// The mode is the one thing of the program's own state the front-end reads (viewer_loop.h's
// RightButtonMode): no device shows it, and what TAB does to it depends on the mode before, which
// the option /r and the option files chose. It is looked at only while the window shows the set;
// the mode found when the set appears is the one the user chose, and no change.
class RightButtonNote {
 public:
  // At each yield, with the mode now and whether the window shows the set. Returns whether
  // Text() changed.
  bool Look(uint8_t mode, bool setShown, uint64_t nowMicros);
  // "right button: comments" while the note is up, else "".
  const std::string& Text() const { return text_; }
  // When the note goes by itself; UINT64_MAX while there is none.
  uint64_t EndMicros() const { return text_.empty() ? UINT64_MAX : endMicros_; }

  // The modes in the words of the manual.
  static const char* ModeWords(uint8_t mode);

  static constexpr uint64_t kShownMicros = 3'000'000;

 private:
  bool known_ = false;
  uint8_t mode_ = 0;
  uint64_t endMicros_ = 0;
  std::string text_;
};
