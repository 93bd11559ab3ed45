// Plays a script's steps into the machine's devices, in machine time, from the moment it starts.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "host/headless/input_script.h"

struct Machine;

// Steps run one after another. A wait lasts its time; a key, a press and a release last long
// enough for the program to see them one by one; a movement is fed at most one latch of the bus
// mouse per interrupt period, so the program sees the pointer travel and nothing is merged.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

  void Start(uint64_t nowMicros);
  bool Started() const { return started_; }
  bool HasSteps() const { return !steps_.empty(); }
  // Every step has run and the last has lasted its time.
  bool Finished() const {
    return started_ && next_ == steps_.size() && moves_.empty() && dueMicros_ <= nowMicros_;
  }

  // Runs the steps due at this time.
  void Play(Machine& machine, uint64_t nowMicros);

  // A key typed faster than this could be discarded by the viewer as typed ahead.
  static constexpr uint64_t kKeyMicros = 50'000;
  // A few mouse interrupts, so that no button change is missed.
  static constexpr uint64_t kButtonMicros = 20'000;
  static constexpr int kLatchCounts = 127;
  // Beyond each interrupt period, so that two pieces never meet in one interrupt.
  static constexpr uint64_t kMoveMarginMicros = 1000;
  // Farther than any screen is wide or high: "moveto" starts from the corner this reaches.
  static constexpr int kHomeCounts = 4096;

 private:
  // Starts one step and gives how long it lasts.
  uint64_t Begin(const ScriptStep& step, Machine& machine);
  // Feeds the next piece of the movement in progress and gives how long until the next piece.
  uint64_t MoveOn(Machine& machine);

  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  bool started_ = false;
  uint64_t dueMicros_ = 0;
  uint64_t nowMicros_ = 0;
  std::deque<std::pair<int, int>> moves_;
  bool left_ = false, right_ = false;
};

// A PNG of what the monitor shows now; a failure is reported on the host's standard error.
bool SaveScreenshot(const std::string& path);
