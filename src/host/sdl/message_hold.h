// Whether the window holds up what the program said while it loaded the set, on a band over the
// set's picture, so that a user without a terminal reads it while the set is already in view.
#pragma once

#include <cstdint>

#include "pc98/machine/console.h"
#include "host/picture/picture_capture.h"

// The program said something when it wrote anything to standard error (a file it could not open,
// a line of the configuration it could not read, the archiver's warnings), or rang the bell on
// standard output, as it does for the script's unknown cels and objects. The banner, the board's
// chip, the configuration's name, the progress lines and the archiver's command line ring no bell
// and are not held for (the statistics come after the viewer). Only what was said before the
// monitor first shows the board's picture counts; after that the set itself is in view, and a run
// whose monitor stays on the PC-98 (/c) never holds. The hold ends at the user's first key or
// click (which the program gets too), when the program asks a question (Dismiss as well), or after
// kLongestMicros.
class MessageHold {
 public:
  // At each yield, with whether the monitor shows the board's picture now: the first time it
  // does, the hold begins if the program said something. Returns whether the hold goes on.
  bool Look(const Console& console, bool boardShown, uint64_t nowMicros);
  bool Holding() const { return state_ == State::kHolding; }
  // The user's key or click, or the program's question.
  void Dismiss();
  // When the hold ends by itself; UINT64_MAX while there is none.
  uint64_t EndMicros() const { return Holding() ? endMicros_ : UINT64_MAX; }

  static bool ProgramSaidSomething(const Console& console);
  // The band's lines: the text screen's last kBandRows rows that hold anything, up to the last,
  // as the text screen draws them (black around the glyphs).
  static RgbImage BandPicture();

  // Long enough to read a few lines; the set is in view and the program runs meanwhile.
  static constexpr uint64_t kLongestMicros = 6'000'000;
  // The band shows the last lines of the PC-98's text screen that hold anything, at most this many.
  static constexpr int kBandRows = 8;

 private:
  enum class State { kBeforeTheSet, kHolding, kOver };
  State state_ = State::kBeforeTheSet;
  uint64_t endMicros_ = 0;
};
