// The machine's one link to the host front-end that runs it: a turn at every yield point.
#pragma once

#include <string>

struct Machine;

// The front-end feeds the devices (mouse, keys), takes their output (the picture) and keeps time
// from here. It sees the machine only as its devices show it, never the program's own state.
class HostLink {
 public:
  virtual ~HostLink() = default;
  // Called at every yield point after the clock moved on and before the devices raise their
  // interrupts, so that input given here is reported at the same yield.
  virtual void OnYield(Machine& machine) = 0;
  // DOS opened a file for the program: its host path and the mode as the program gave it.
  virtual void OnFileOpened(const std::string& /*hostPath*/, const char* /*mode*/) {}
};
