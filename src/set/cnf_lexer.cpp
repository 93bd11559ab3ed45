#include "set/cnf_lexer.h"

#include <cstring>

namespace {

bool IsNumberChar(char c) { return IsCnfDigit(c) || c == '+' || c == '-'; }

bool IsNameChar(char c) {
  auto b = static_cast<uint8_t>(c);
  return (b >= 0x21 && b <= 0x7E) || (b >= 0xA1 && b <= 0xDF);
}

void CutCommentAt(char* p) {
  if (*p == ';') *p = '\0';
}

}  // namespace

bool IsCnfSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsCnfDigit(char c) { return c >= '0' && c <= '9'; }

void SkipBlanks(char*& p) {
  while (IsCnfSpace(*p)) ++p;
  CutCommentAt(p);
}

int16_t ReadNumber(char*& p) {
  char* run = p;
  while (IsNumberChar(*p)) ++p;
  char* end = p;
  CutCommentAt(p);

  bool negative = false;
  if (run < end && (*run == '+' || *run == '-')) negative = *run++ == '-';
  // An over-long number is held at the nearest 16-bit value rather than wrapped, so that it can
  // never turn into a small valid object number or position.
  int32_t value = 0;
  for (; run < end && IsCnfDigit(*run); ++run) {
    value = value * 10 + (*run - '0');
    if (value > 32768) value = 32768;
  }
  if (negative) value = -value;
  if (value > INT16_MAX) value = INT16_MAX;
  return static_cast<int16_t>(value);
}

size_t ReadName(char*& p, char* out, size_t outSize) {
  size_t length = 0;
  for (; IsNameChar(*p); ++p, ++length)
    if (length + 1 < outSize) out[length] = *p;
  if (outSize > 0) out[length < outSize ? length : outSize - 1] = '\0';
  return length;
}

bool JoinSetPath(char (&out)[kPathBufferSize], const char* directory, const char* name) {
  size_t dirLength = std::strlen(directory), nameLength = std::strlen(name);
  if (dirLength + nameLength >= sizeof out) {
    out[0] = '\0';
    return false;
  }
  std::memcpy(out, directory, dirLength);
  std::memcpy(out + dirLength, name, nameLength + 1);
  return true;
}

void UpperCaseAscii(char* text) {
  for (; *text; ++text)
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
}
