// Conversion between the program's Shift-JIS texts and the host's UTF-8.
#pragma once

#include <string>

// Bytes that do not convert are shown as "?"; a lead byte at the very end is left out.
std::string SjisToUtf8(const std::string& sjis);
std::string Utf8ToSjis(const std::string& utf8);
// Shift-JIS to any character set iconv knows.
std::string SjisToCharset(const std::string& sjis, const std::string& charset);

// Whether b starts a double-byte Shift-JIS character.
constexpr bool IsSjisLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
