#include "host/run/quit_request.h"

#include <cstdio>

#include "pc98/machine/dos_process.h"

void QuitRequest::Start(uint64_t nowMicros) {
  if (started_) return;
  started_ = true;
  startMicros_ = nowMicros;
}

void QuitRequest::Step(Console& console, uint64_t nowMicros, bool polled) {
  if (!started_) return;
  uint64_t stage = (nowMicros - startMicros_) / kPatienceMicros;
  if (stage >= kEscapes) {
    std::fprintf(stderr, "modavu: the program did not end on ESC; ending it\n");
    DosExit(0);
  }
  if (escapes_ <= static_cast<int>(stage) && polled && !console.KeyWaiting()) {
    console.PushKey(kEsc);
    ++escapes_;
  }
}
