// Whether the program asked the console for a key since a front-end last looked: the sign that it
// has drawn what it means to show and waits for the user.
#pragma once

#include <cstdint>

#include "pc98/machine/console.h"

class ConsolePolls {
 public:
  bool Since(const Console& console) {
    bool asked = console.statusPolls != seen_;
    seen_ = console.statusPolls;
    return asked;
  }

 private:
  uint64_t seen_ = 0;
};
