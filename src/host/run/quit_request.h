// Ending the program from the host as a user would, when a headless run's script is done.
#pragma once

#include <cstdint>

#include "pc98/machine/console.h"

// ESC goes in when the program next asks for a key with nothing typed ahead (a key typed ahead
// would make the viewer discard the ESC). If the program still runs a second later, another ESC:
// the first may only have closed a popup. A second after that the run is ended through DOS's exit,
// which still runs the program's exit actions; that covers the windows that wait for a mouse
// button alone, such as the menus.
class QuitRequest {
 public:
  void Start(uint64_t nowMicros);
  bool Started() const { return started_; }

  // At every yield; does nothing until started. polled: the program asked for a key at this
  // yield. Does not return once the program has had its chances (DosExit, status 0).
  void Step(Console& console, uint64_t nowMicros, bool polled);

  static constexpr uint64_t kPatienceMicros = 1'000'000;
  static constexpr int kEscapes = 2;
  static constexpr uint8_t kEsc = 27;

 private:
  bool started_ = false;
  uint64_t startMicros_ = 0;
  int escapes_ = 0;
};
