// The encoding of a document the viewer shows: Shift-JIS as the machine has it, or UTF-8 as sets
// written on newer machines have it, which is turned into Shift-JIS line by line for display.
#pragma once

#include <cstddef>
#include <cstdint>

// Watches a document's bytes as they come, to tell whether it is to be read as UTF-8: it is when
// it is valid UTF-8, has a byte above 0x7F, and is not valid Shift-JIS; or when it is valid UTF-8
// and begins with the byte-order mark, which marks it as UTF-8 (and would read as Shift-JIS too).
class DocumentEncodingCheck {
 public:
  void Feed(const uint8_t* bytes, size_t n);
  // wholeDocument false: the bytes fed are only the document's start, and a character that their
  // end cuts off counts against neither encoding.
  bool IsUtf8(bool wholeDocument = true) const;

 private:
  // UTF-8: the continuation bytes still due, and the range the next one must lie in.
  uint8_t utf8Due_ = 0;
  uint8_t utf8Low_ = 0x80, utf8High_ = 0xBF;
  bool utf8Valid_ = true;
  // Shift-JIS: a lead byte waits for its second byte.
  bool sjisLead_ = false;
  bool sjisValid_ = true;
  bool nonAscii_ = false;
  // The first bytes, for the byte-order mark.
  uint8_t start_[3] = {};
  size_t seen_ = 0;
};

// The longest UTF-8 character, which a line read in pieces may leave unfinished.
constexpr size_t kMaxUtf8Bytes = 4;

// Converts the UTF-8 in in[0, n) to Shift-JIS in out (room for n + 1 bytes; the result is never
// longer than its source) and ends it with a NUL. A character the character generator has no code
// for becomes "?", and so does a malformed byte; a byte-order mark is dropped. An unfinished
// character at the end is left: *used tells how many bytes were converted.
size_t Utf8ToShiftJis(const char* in, size_t n, char* out, size_t* used);
