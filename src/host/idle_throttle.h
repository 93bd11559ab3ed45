// When a front-end on the real clock may sleep at a yield: the program is only polling, so that an
// idle viewer does not keep a host core busy.
#pragma once

#include <cstdint>

// Idle means yields in quick succession for a while with nothing happening: no input, no change in
// the picture. A long gap between two yields means the program worked in between, so a loop that
// computes and yields now and then is never slowed down.
class IdleThrottle {
 public:
  // At a yield, with the host time and whether anything happened since the previous yield.
  bool ShouldSleep(uint64_t nowMicros, bool activity);
  // When the yield, with any sleep, is over.
  void YieldDone(uint64_t nowMicros) { lastYieldMicros_ = nowMicros; }
  // How long a sleep at this yield may last: kSleepMicros, cut short so that the machine's next
  // deadline (the interval timer's next interrupt) is not slept past; 0 when it is due.
  static uint64_t SleepMicros(uint64_t nowMicros, uint64_t deadlineMicros);

  static constexpr uint64_t kQuietMicros = 50'000;  // three frames
  static constexpr uint64_t kWorkGapMicros = 500;
  static constexpr uint64_t kSleepMicros = 1000;

 private:
  uint64_t lastYieldMicros_ = 0;
  uint64_t quietSinceMicros_ = 0;
};
