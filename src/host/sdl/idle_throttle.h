// When a front-end on the real clock may rest at a yield: the program is only polling, so that an
// idle viewer does not keep a host core busy.
#pragma once

#include <cstdint>

// Idle means kQuietYields yields in a row, each soon after the one before, with nothing happening
// at any of them: no input, nothing drawn. A long gap between two yields means the program worked
// in between, so a loop that computes and yields now and then is never slowed down. Whatever ends
// a rest (input, an interrupt that fell due) gives the program a stretch of yields to answer it
// before the next rest.
class IdleThrottle {
 public:
  // At a yield, with the host time and whether anything happened since the previous yield.
  bool ShouldRest(uint64_t nowMicros, bool activity);
  // A rest ended, or there was nothing to rest for: something is due.
  void Rested(uint64_t nowMicros) {
    quietYields_ = 0;
    lastYieldMicros_ = nowMicros;
  }
  // When the yield is over.
  void YieldDone(uint64_t nowMicros) { lastYieldMicros_ = nowMicros; }

  // How a rest that must be over by wakeMicros (the machine's next deadline, such as the interval
  // timer's next interrupt, or the next frame due; UINT64_MAX for none) waits, so that it never
  // ends late: not at all when that is due, a plain sleep when it is near, else the host's wait
  // for events for whole milliseconds, which input ends early, and which lasts kLongestWaitMillis
  // at most: nothing wakes it for a caught signal (exit_signals.h), which is acted on at a yield.
  struct Wait {
    uint64_t sleepMicros = 0;
    int eventMillis = 0;
  };
  static Wait WaitUntil(uint64_t nowMicros, uint64_t wakeMicros);

  // Four passes of the viewer's loop, which asks the mouse and the keyboard four times a pass.
  static constexpr int kQuietYields = 16;
  static constexpr uint64_t kWorkGapMicros = 500;
  // Waits this short are slept to the microsecond, not to the event wait's millisecond.
  static constexpr uint64_t kShortWaitMicros = 2'000;
  static constexpr int kLongestWaitMillis = 250;

 private:
  uint64_t lastYieldMicros_ = 0;
  int quietYields_ = 0;
};
