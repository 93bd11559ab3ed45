// The lexical rules of configuration lines: whitespace, comments, numbers and names, read from a
// cursor into the line buffer (which they may change: a comment is cut off where it starts).
#pragma once

#include <cstddef>
#include <cstdint>

// A line read takes at most kLineChars characters; a longer line comes in several reads.
constexpr int kLineBufferSize = 254;
constexpr int kLineChars = kLineBufferSize - 1;
// A file name in a line, and a directory followed by such a name.
constexpr int kNameBufferSize = 80;
constexpr int kPathBufferSize = 128;

bool IsCnfSpace(char c);
bool IsCnfDigit(char c);

// Steps over whitespace; a ";" reached there becomes the end of the line.
void SkipBlanks(char*& p);

// The longest run of 0-9, "+" and "-" read as an optional sign and decimal digits (an unreadable
// run is 0). A ";" right after the run becomes the end of the line.
int16_t ReadNumber(char*& p);

// Copies the longest run of name characters (printable ASCII without space, half-width katakana)
// into out, at most outSize - 1 of them, and steps over the whole run. Returns the run's length,
// so that a caller sees a name that did not fit.
size_t ReadName(char*& p, char* out, size_t outSize);

// out = directory followed by name; false, with out empty, when that does not fit kPathBufferSize.
bool JoinSetPath(char (&out)[kPathBufferSize], const char* directory, const char* name);

// ASCII letters to upper case in place; other bytes (Shift-JIS, katakana) stay as they are.
void UpperCaseAscii(char* text);
