#include "pc98/machine/console.h"

#include <cstdio>

#include "pc98/core/sjis.h"
#include "pc98/video/text_screen.h"

void Console::Write(int stream, const char* data, size_t n) {
  std::string& pending = pendingLead_[stream == 1 ? 0 : 1];
  std::string sjis = pending + std::string(data, n);
  pending.clear();
  // A lead byte at the end waits for its second byte in the next write.
  size_t i = 0;
  bool lastIsLead = false;
  while (i < sjis.size()) {
    if (IsSjisLead(static_cast<unsigned char>(sjis[i]))) {
      if (i + 1 == sjis.size()) {
        lastIsLead = true;
        break;
      }
      i += 2;
    } else {
      ++i;
    }
  }
  if (lastIsLead) {
    pending = sjis.substr(sjis.size() - 1);
    sjis.pop_back();
  }
  if (screen) screen->Print(sjis.data(), sjis.size());
  std::string text = SjisToUtf8(sjis);
  (stream == 1 ? out_ : err_) += text;
  if (echo) {
    FILE* host = stream == 1 ? stdout : stderr;
    const std::string shown = terminalCharset.empty() ? text : SjisToCharset(sjis, terminalCharset);
    std::fwrite(shown.data(), 1, shown.size(), host);
    std::fflush(host);
  }
}

int Console::TakeKey() {
  if (keys_.empty()) return -1;
  int key = keys_.front();
  keys_.pop_front();
  return key;
}
