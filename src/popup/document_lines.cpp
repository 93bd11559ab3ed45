#include "popup/document_lines.h"

#include <cstdio>
#include <cstring>

#include "pc98/dos/dos_file.h"
#include "pc98/dos/machine_calls.h"
#include "popup/display_lines.h"
#include "popup/document_encoding.h"
#include "popup/message_window.h"

namespace {

// The encoding is told from the document's start, once: 64 KB are many more pages than the window
// shows first, and a document as large as a disk is not read through before it is shown.
constexpr size_t kEncodingSampleBytes = 64 * 1024;

// Reads the start of the file to tell its encoding, and goes back to its start.
bool IsUtf8File(DosFile* file) {
  DocumentEncodingCheck check;
  uint8_t chunk[512];
  size_t total = 0, n;
  while (total < kEncodingSampleBytes && (n = DosRead(chunk, 1, sizeof chunk, file)) > 0) {
    check.Feed(chunk, n);
    total += n;
  }
  const bool whole = DosEof(file);
  DosSeek(file, 0, SEEK_SET);
  return check.IsUtf8(whole);
}

// Reads file lines as the machine's text, or turns UTF-8 into it. A UTF-8 character that a read
// of 1023 characters cut off is kept for the next read, which it begins.
class LineReader {
 public:
  LineReader(DosFile* file, bool utf8) : file_(file), utf8_(utf8) {}

  // The next file line as Shift-JIS, or null at the end of the file.
  const char* Next() {
    if (!utf8_) return DosGets(read_, kDocumentLineSize, file_);
    if (!DosGets(read_ + carried_, static_cast<int>(kDocumentLineSize - carried_), file_)) return nullptr;
    const size_t length = std::strlen(read_);
    size_t used = 0;
    Utf8ToShiftJis(read_, length, converted_, &used);
    carried_ = length - used;
    std::memmove(read_, read_ + used, carried_);
    return converted_;
  }

 private:
  DosFile* file_;
  bool utf8_;
  size_t carried_ = 0;
  char read_[kDocumentLineSize] = {};
  char converted_[kDocumentLineSize] = {};
};

enum class Appended { kAll, kFull, kNoMemory };

// The display lines of one file line, added while the buffer has room for all of them.
Appended AppendDisplayLines(const char* s, int16_t columns, FarPtr* lines, uint16_t* count) {
  // A line longer than one call can cut goes on in further calls, so that none of it is lost.
  while (*s) {
    FarPtr made[kMaxDisplayLinesPerCall];
    const uint16_t n = SplitDisplayLines(s, columns, made, &s);
    if (n == 0) return Appended::kNoMemory;
    if (*count + n >= kMaxDocumentLines) {
      for (uint16_t i = 0; i < n; ++i) FarFree(made[i]);
      return Appended::kFull;
    }
    std::memcpy(lines + *count, made, n * sizeof(FarPtr));
    *count = static_cast<uint16_t>(*count + n);
  }
  return Appended::kAll;
}

}  // namespace

void ReadDocumentLines(DosFile* file, int16_t firstLine, int16_t lineCount, int16_t columns, FarPtr* lines,
                       uint16_t* count) {
  LineReader reader(file, IsUtf8File(file));
  for (int16_t skip = 1; skip < firstLine; ++skip) {
    if (!reader.Next()) return;
  }
  const int32_t most = lineCount > 0 ? lineCount : kMaxDocumentLines;
  for (int32_t read = 0; read < most; ++read) {
    const char* line = reader.Next();
    if (!line) return;
    const Appended result = AppendDisplayLines(line, columns, lines, count);
    if (result == Appended::kFull) return;
    if (result == Appended::kNoMemory) {
      MessageWindow(0, 0, {"Not enough memory!"});
      return;
    }
  }
}
