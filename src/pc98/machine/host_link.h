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
  // The program entered DOS for a service (DosRead, DosClose, ...): the front-end's turn before
  // the interrupts due by now come in, as time that runs on between yields would bring them.
  virtual void OnDosCall(Machine& /*machine*/, const char* /*service*/) {}
  // DOS opened a file for the program: its host path and the mode as the program gave it.
  virtual void OnFileOpened(const std::string& /*hostPath*/, const char* /*mode*/) {}
  // DOS is about to start a host program and wait for it: the machine stands still until it ends,
  // so what the monitor shows now is what the window should show meanwhile.
  virtual void OnHostProgram(Machine& /*machine*/) {}
  // A host program the program started runs: asked every kChildPollMillis while it does; false
  // ends it (the user closed the window), and the program is told it failed.
  virtual bool ChildMayRun() { return true; }
  static constexpr int kChildPollMillis = 10;
};
