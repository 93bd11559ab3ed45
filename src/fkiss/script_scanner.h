// The scanner of the ";@" lines: separators, keywords and names, numbers and quoted texts, read
// from one piece of a line.
#pragma once

#include <cctype>
#include <cstddef>
#include <cstdlib>

constexpr size_t kWordLimit = 127, kNumberLimit = 79, kTextLimit = 127;

inline bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
inline bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsSeparator(char c) { return IsWhite(c) || c == '(' || c == ')' || c == ',' || c == '"'; }
inline bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-'; }

class Scanner {
 public:
  explicit Scanner(const char* piece) : p_(piece) {}

  void SkipSeparators() {
    while (IsSeparator(*p_)) ++p_;
  }
  // The longest run of letters, in upper case; empty at anything else.
  bool Word(char* word) {
    size_t n = 0;
    for (; IsLetter(*p_); ++p_)
      if (n < kWordLimit) word[n++] = static_cast<char>(std::toupper(static_cast<unsigned char>(*p_)));
    word[n] = '\0';
    return n > 0;
  }
  // A name: a letter, then letters and digits, in upper case; empty at anything else. Names longer
  // than the limit keep their first `limit` characters and say so by returning the full length.
  size_t Name(char* name, size_t limit) {
    size_t n = 0, length = 0;
    if (!IsLetter(*p_)) {
      name[0] = '\0';
      return 0;
    }
    for (; IsLetter(*p_) || (*p_ >= '0' && *p_ <= '9'); ++p_, ++length)
      if (n < limit) name[n++] = static_cast<char>(std::toupper(static_cast<unsigned char>(*p_)));
    name[n] = '\0';
    return length;
  }
  // The run of digits, "+" and "-", converted as far as it makes a decimal number (12-3 is 12);
  // an empty run is 0.
  long Number() {
    char digits[kNumberLimit + 1];
    size_t n = 0;
    for (; IsNumberChar(*p_); ++p_)
      if (n < kNumberLimit) digits[n++] = *p_;
    digits[n] = '\0';
    numberEmpty_ = n == 0;
    return std::strtol(digits, nullptr, 10);
  }
  // The last number's run was empty: nothing was written there.
  bool NumberEmpty() const { return numberEmpty_; }
  // Up to the next double quote or the end of the piece; the quote stays for the next skip.
  void Text(char* text, size_t limit) {
    size_t n = 0;
    for (; *p_ && *p_ != '"'; ++p_)
      if (n < limit) text[n++] = *p_;
    text[n] = '\0';
  }
  char Peek() const { return *p_; }
  void Step() { ++p_; }
  // Past the item: up to white space, ";" or the end of the piece.
  void SkipItem() {
    while (*p_ && !IsWhite(*p_) && *p_ != ';') ++p_;
  }
  const char* Position() const { return p_; }
  void Back(const char* at) { p_ = at; }

 private:
  const char* p_;
  bool numberEmpty_ = false;
};
