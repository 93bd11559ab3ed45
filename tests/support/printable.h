// Test parameters shown in test names and failure messages: a string as readable ASCII, so that
// a case's name says what it holds rather than printing raw bytes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Bytes outside printable ASCII become \xNN; a long string shows its start and its length.
inline std::string Printable(std::string_view text) {
  constexpr size_t kShown = 16, kLong = 40;
  std::string out;
  for (size_t i = 0; i < text.size() && (text.size() <= kLong || i < kShown); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x20 && b < 0x7F) {
      out += static_cast<char>(b);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  if (text.size() > kLong) {
    out += "... (";
    out += std::to_string(text.size());
    out += " characters)";
  }
  return out;
}
