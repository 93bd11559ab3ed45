// Rewrites C++ source text so that its ordinary string and character literals hold Shift-JIS
// (CP932) bytes, written as \x escapes, whatever character set the compiler executes in.
#pragma once

#include <string>

namespace sjisliterals {

struct Conversion {
  std::string text;   // the rewritten source, with as many lines as the original
  std::string error;  // empty, or "LINE: what is wrong" for the first character that cannot be written
};

// Non-ASCII characters inside ordinary literals ("...", '...', R"(...)") become the \x escapes of
// their CP932 bytes; a raw literal that holds any becomes an ordinary one, split at its line ends
// so that every later line keeps its number. Comments, code and literals with an encoding prefix
// (u8, u, U, L) are copied unchanged.
Conversion ConvertLiterals(const std::string& source);

}  // namespace sjisliterals
