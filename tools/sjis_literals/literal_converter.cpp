#include "sjis_literals/literal_converter.h"

#include <iconv.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace sjisliterals {

namespace {

// A character that cannot be written; caught once at the top and turned into the message.
struct BadCharacter {
  int line;
  std::string what;
};

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsIdentifierChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

std::string HexEscape(unsigned char byte) {
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02x", byte);
  return text;
}

// The length of the UTF-8 sequence that starts with this byte, or 0 when it starts none.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

class Converter {
 public:
  explicit Converter(const std::string& source) : in_(source) {
    toCp932_ = iconv_open("CP932", "UTF-8");
    if (toCp932_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no CP932");
  }
  ~Converter() { iconv_close(toCp932_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::string Run() {
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '/' && Peek(1) == '/') {
        CopyLineComment();
      } else if (c == '/' && Peek(1) == '*') {
        CopyBlockComment();
      } else if (c == '"') {
        ++pos_;
        ConvertQuoted('"');
      } else if (c == '\'') {
        ++pos_;
        ConvertQuoted('\'');
      } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                 (c == '.' && std::isdigit(static_cast<unsigned char>(Peek(1))))) {
        CopyNumber();
      } else if (IsIdentifierChar(c)) {
        Identifier();
      } else {
        Copy(1);
      }
    }
    return out_;
  }

 private:
  char Peek(size_t ahead) const { return pos_ + ahead < in_.size() ? in_[pos_ + ahead] : '\0'; }

  void Copy(size_t n) {
    for (size_t i = 0; i < n && pos_ < in_.size(); ++i) {
      if (in_[pos_] == '\n') ++line_;
      out_ += in_[pos_++];
    }
  }

  void CopyLineComment() {
    // A backslash at the end of the line carries the comment on to the next one.
    while (pos_ < in_.size()) {
      if (in_[pos_] == '\n' && (out_.empty() || out_.back() != '\\')) return;
      Copy(1);
    }
  }

  void CopyBlockComment() {
    Copy(2);
    while (pos_ < in_.size() && !(in_[pos_] == '*' && Peek(1) == '/')) Copy(1);
    Copy(2);
  }

  // A preprocessing number, so that a digit separator (1'000) is not taken for a character literal.
  void CopyNumber() {
    Copy(1);
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if ((c == '+' || c == '-') && std::strchr("eEpP", out_.back())) {
        Copy(1);
      } else if (c == '\'' && IsIdentifierChar(Peek(1))) {
        Copy(2);
      } else if (IsIdentifierChar(c) || c == '.') {
        Copy(1);
      } else {
        return;
      }
    }
  }

  void Identifier() {
    const size_t start = pos_;
    while (pos_ < in_.size() && IsIdentifierChar(in_[pos_])) ++pos_;
    const std::string word = in_.substr(start, pos_ - start);
    out_ += word;
    const char next = pos_ < in_.size() ? in_[pos_] : '\0';
    if (word == "R" && next == '"') {
      RawLiteral();
    } else if ((word == "u8R" || word == "uR" || word == "UR" || word == "LR") && next == '"') {
      CopyRawLiteral();
    } else if ((word == "u8" || word == "u" || word == "U" || word == "L") && (next == '"' || next == '\'')) {
      CopyQuoted(next);
    }
  }

  // A literal with an encoding prefix keeps its characters: the prefix says what they become.
  void CopyQuoted(char quote) {
    Copy(1);
    while (pos_ < in_.size() && in_[pos_] != quote && in_[pos_] != '\n') Copy(in_[pos_] == '\\' ? 2 : 1);
    if (pos_ < in_.size() && in_[pos_] == quote) Copy(1);
  }

  // Finds the raw literal that starts at pos_ (on its quote): the delimiter and the body's extent.
  bool FindRawBody(std::string& delimiter, size_t& bodyStart, size_t& bodyEnd) const {
    const size_t open = in_.find('(', pos_ + 1);
    if (open == std::string::npos) return false;
    delimiter = in_.substr(pos_ + 1, open - pos_ - 1);
    bodyStart = open + 1;
    bodyEnd = in_.find(")" + delimiter + "\"", bodyStart);
    return bodyEnd != std::string::npos;
  }

  void CopyRawLiteral() {
    std::string delimiter;
    size_t bodyStart, bodyEnd;
    if (!FindRawBody(delimiter, bodyStart, bodyEnd)) return;
    Copy(bodyEnd + delimiter.size() + 2 - pos_);
  }

  // A raw literal cannot hold escapes: one with non-ASCII text becomes an ordinary literal.
  void RawLiteral() {
    std::string delimiter;
    size_t bodyStart, bodyEnd;
    if (!FindRawBody(delimiter, bodyStart, bodyEnd)) return;
    bool ascii = true;
    for (size_t i = bodyStart; i < bodyEnd; ++i) ascii = ascii && IsAscii(in_[i]);
    if (ascii) {
      Copy(bodyEnd + delimiter.size() + 2 - pos_);
      return;
    }
    out_.pop_back();  // the R
    out_ += '"';
    pos_ = bodyStart;
    while (pos_ < bodyEnd) {
      const char c = in_[pos_];
      if (c == '\n') {
        // Adjacent literals join, so the text stays one literal while the lines stay apart.
        out_ += "\\n\"\n\"";
        ++line_;
        ++pos_;
      } else if (c == '\\' || c == '"') {
        out_ += '\\';
        out_ += c;
        ++pos_;
      } else if (c == '\r') {
        out_ += "\\r";
        ++pos_;
      } else if (!IsAscii(c)) {
        EscapeCharacter('"', bodyEnd);
      } else {
        out_ += c;
        ++pos_;
      }
    }
    out_ += '"';
    pos_ = bodyEnd + delimiter.size() + 2;
  }

  // The body of an ordinary literal after its opening quote, up to and with its closing quote.
  void ConvertQuoted(char quote) {
    out_ += quote;
    while (pos_ < in_.size() && in_[pos_] != quote && in_[pos_] != '\n') {
      if (in_[pos_] == '\\') {
        Copy(2);
      } else if (!IsAscii(in_[pos_])) {
        EscapeCharacter(quote, in_.size());
      } else {
        Copy(1);
      }
    }
    if (pos_ < in_.size() && in_[pos_] == quote) Copy(1);
  }

  // Writes the UTF-8 character at pos_ as the escapes of its CP932 bytes. A hex digit right after
  // them would join the last escape, so a string is split there ("\x95\x5c" "A"); a character
  // literal cannot be split, so the digit is escaped as well.
  void EscapeCharacter(char quote, size_t end) {
    const size_t length = SequenceLength(static_cast<unsigned char>(in_[pos_]));
    bool whole = length > 0 && pos_ + length <= end;
    for (size_t i = 1; whole && i < length; ++i)
      whole = (static_cast<unsigned char>(in_[pos_ + i]) & 0xC0) == 0x80;
    if (!whole) throw BadCharacter{line_, "a byte that does not begin a UTF-8 character"};
    std::string character = in_.substr(pos_, length);
    char cp932[8];
    char* from = character.data();
    size_t fromLeft = character.size();
    char* to = cp932;
    size_t toLeft = sizeof cp932;
    iconv(toCp932_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(toCp932_, &from, &fromLeft, &to, &toLeft) == static_cast<size_t>(-1))
      throw BadCharacter{line_, "\"" + character + "\" has no Shift-JIS code"};
    for (char* b = cp932; b < to; ++b) out_ += HexEscape(static_cast<unsigned char>(*b));
    pos_ += length;
    while (pos_ < end && IsHexDigit(in_[pos_])) {
      if (quote == '"') {
        out_ += "\" \"";
        return;
      }
      out_ += HexEscape(static_cast<unsigned char>(in_[pos_++]));
    }
  }

  const std::string& in_;
  size_t pos_ = 0;
  int line_ = 1;
  std::string out_;
  iconv_t toCp932_;
};

}  // namespace

Conversion ConvertLiterals(const std::string& source) {
  Converter converter(source);
  try {
    return {converter.Run(), ""};
  } catch (const BadCharacter& bad) {
    return {"", std::to_string(bad.line) + ": " + bad.what};
  }
}

}  // namespace sjisliterals
