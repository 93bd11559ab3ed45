// The text console: what the program writes to standard output and standard error, converted from
// Shift-JIS, and the keys waiting in the console input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

class TextScreen;

class Console {
 public:
  // stream 1 = standard output, 2 = standard error.
  void Write(int stream, const char* data, size_t n);

  // What each stream received so far, in UTF-8.
  const std::string& Output(int stream) const { return stream == 1 ? out_ : err_; }
  void ClearOutput() { out_.clear(), err_.clear(); }

  // Also pass output on to the host's own streams (on for the real program, off in tests).
  bool echo = true;
  // Where both streams are shown on the machine itself, as DOS's console driver writes them.
  TextScreen* screen = nullptr;
  // The terminal's character set when it is neither UTF-8 nor plain ASCII (EUC-JP, say); empty
  // means UTF-8, which is also what a terminal in the C locale most likely shows.
  std::string terminalCharset;

  // Console input: characters typed ahead, oldest first.
  void PushKey(uint8_t key) { keys_.push_back(key); }
  bool KeyWaiting() const { return !keys_.empty(); }
  int TakeKey();
  void DiscardKeys() { keys_.clear(); }
  // How often the program asked whether a key waits: a front-end sees from it that the program
  // is ready for input (its first picture is up, or the script's end may press ESC).
  uint64_t statusPolls = 0;
  // How often the program read the console directly, as a menu reads its keys.
  uint64_t directInputs = 0;

 private:
  std::string out_, err_;
  std::string pendingLead_[2];
  std::deque<uint8_t> keys_;
};
