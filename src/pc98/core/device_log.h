// A once-only report of accesses a device did not expect, in a debug category of its own.
#pragma once

#include <cstddef>
#include <set>
#include <string>

// The program may write anything to a device; the device carries on and says so once. Reports
// reach the host's error stream when MODAVU_DEBUG names the category (or is "all"), as in
// MODAVU_DEBUG=gd54xx,cg.
class DeviceLog {
 public:
  explicit DeviceLog(const char* category) : category_(category) {}

  // The first report of a text is kept (and printed when enabled); repeats are dropped.
  void Unexpected(const std::string& what);
  // Distinct reports so far.
  size_t Count() const { return seen_.size(); }

 private:
  const char* category_;
  std::set<std::string> seen_;
};
