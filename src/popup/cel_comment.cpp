#include "popup/cel_comment.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "pc98/dos/dos_file.h"
#include "startup/options.h"

namespace {

bool AtLineEnd(char c) { return c == '\0' || c == '\n'; }

// Where a command whose ")" is missing ends: on the line's last character.
const char* LastCharacter(const char* line) {
  const size_t n = std::strlen(line);
  return n > 0 ? line + n - 1 : line;
}

// Just past the next ")" from p, or the line's last character when there is none.
const char* PastParenthesis(const char* p, const char* line) {
  const char* close = std::strchr(p, ')');
  return close ? close + 1 : LastCharacter(line);
}

// Copies at most n characters of s into the text buffer, ending it.
void CopyText(char* text, const char* s, size_t n) {
  if (n > kCommentTextSize - 1) n = kCommentTextSize - 1;
  std::memcpy(text, s, n);
  text[n] = '\0';
}

int16_t Narrow(int n) { return static_cast<int16_t>(n < INT16_MIN ? INT16_MIN : n > INT16_MAX ? INT16_MAX : n); }

}  // namespace

uint16_t ParseCelComment(const char* line, char* text, int16_t& columns, int16_t& lines, int16_t& firstLine,
                         int16_t& lineCount) {
  text[0] = '\0';
  const char* p = std::strchr(line, ';');
  if (!p || AtLineEnd(p[1])) return kCommentInherit;
  ++p;
  uint16_t flags = 0;
  for (;;) {
    while (*p == ' ' || *p == '\t') ++p;
    if (AtLineEnd(*p)) return flags;
    if (*p != '@' || !(ViewerFlags & kFlagCommentCommands)) break;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(p[1])));
    // A document or a command is kept in the text buffer, which holds one of them: the first
    // given is the one carried out, and a second is passed over.
    const bool haveTarget = flags & (kCommentFile | kCommentCommand);
    if (letter == 'O') {
      flags |= kCommentInherit;
      p += 2;
    } else if (letter == 'S') {
      int c = 0, r = 0;
      const int read = std::sscanf(p + 2, "(%d,%d)", &c, &r);
      if (read >= 1) columns = Narrow(c);
      if (read >= 2) lines = Narrow(r);
      flags |= kCommentSize;
      p = PastParenthesis(p + 2, line);
    } else if (letter == 'F') {
      // One word, so a name holds no blanks; it ends at a "," or ")" inside the word too.
      char word[kCommentTextSize] = {};
      int start = 0;
      const char* rest = p + 2;
      if (std::sscanf(p + 2, "( %n%253s", &start, word) == 1) {
        const size_t cut = std::strcspn(word, ",)");
        word[cut] = '\0';
        rest = p + 2 + start + cut;
        int first = 0, count = 0;
        const int read = std::sscanf(rest, ",%d,%d)", &first, &count);
        if (!haveTarget) {
          firstLine = read >= 1 ? Narrow(first) : 0;
          lineCount = read >= 2 ? Narrow(count) : 0;
        }
      } else if (!haveTarget) {
        firstLine = lineCount = 0;
      }
      if (!haveTarget) {
        std::strcpy(text, word);
        flags |= kCommentFile;
      }
      p = PastParenthesis(rest, line);
    } else if (letter == 'E') {
      // The letter and the opening parenthesis after it.
      const char* start = p[2] ? p + 3 : p + 2;
      const char* close = std::strchr(start, ')');
      const char* end = close ? close : LastCharacter(line);
      if (!haveTarget) {
        CopyText(text, start, end > start ? static_cast<size_t>(end - start) : 0);
        flags |= kCommentCommand;
      }
      p = close ? close + 1 : end;
    } else {
      // No command: the text starts at the letter.
      ++p;
      break;
    }
  }
  // Text after a document or a command is not shown.
  if (flags & (kCommentFile | kCommentCommand)) return flags;
  CopyText(text, p, std::strlen(p));
  return static_cast<uint16_t>(flags | kCommentText);
}

void ReadConfigLine(char* buffer, uint16_t n, DosFile* file) {
  buffer[0] = '\0';
  DosSeek(file, 0, SEEK_SET);
  for (uint16_t i = 1; i <= n; ++i) {
    if (!DosGets(buffer, kCelLineSize, file)) {
      buffer[0] = '\0';
      return;
    }
  }
}
