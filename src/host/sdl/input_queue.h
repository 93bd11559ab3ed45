// Host buttons and keys held back until the program has seen what came before them, so that a
// quick click or a quick SHIFT with a digit is never lost between two looks of the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

struct Machine;

// Two queues, each in the order the host gave its input: the mouse buttons' states, and the keys
// (characters for the console input and the keys the keyboard BIOS reports held). Each input goes
// to the machine only once the one before it was seen:
// - a button state once the bus mouse reported it at an interrupt and the program then read the
//   buttons twice (the first read after the report sees it, whatever the interrupts do next);
// - a character once the program took it and then asked the console again, so that what it read
//   with the character (SHIFT with a digit) still held while it acted on it;
// - a held key once the program asked the console twice, a whole pass of its loop.
// The queues are separate so that a program that only reads the keys (or only the buttons) does
// not hold the other back. While the bus mouse's interrupt is off nobody reads the buttons: the
// newest state goes in at once, as on the machine, rather than clicks piling up for later.
class InputQueue {
 public:
  void PressButtons(bool left, bool right);
  void HoldKey(uint8_t keyCode, bool held);
  // A character; a key the host repeats while held adds none while keys still wait, so that
  // letting go of it stops it at once.
  void TypeKey(uint8_t character, bool repeat);

  // At every yield: hands on what may go in now. Returns whether any input reached the machine.
  bool Feed(Machine& machine);
  // Nothing stays held and nothing waits: the window lost the keyboard and the mouse.
  void LetGo(Machine& machine);

  bool Waiting() const { return !buttons_.empty() || !keys_.empty(); }

  // Beyond this many waiting states of the buttons the program is not reading them: the waiting
  // ones give way to the newest.
  static constexpr size_t kMaxButtonStates = 64;

 private:
  struct KeyInput {
    bool character;  // else a held key
    uint8_t code;
    bool held;
  };

  bool FeedButtons(Machine& machine);
  bool FeedKeys(Machine& machine);

  std::deque<uint8_t> buttons_;  // bit 0 left, bit 1 right
  uint8_t buttonsIn_ = 0;
  bool buttonsInFlight_ = false, buttonsReported_ = false;
  uint64_t pollsAtReport_ = 0;

  std::deque<KeyInput> keys_;
  bool keyInFlight_ = false, characterInFlight_ = false, characterTaken_ = false;
  uint64_t pollsAtKey_ = 0;
};
