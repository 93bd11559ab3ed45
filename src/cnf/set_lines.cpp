// Blocks of set lines: one "$" line per set view with its palette group and the positions of the
// objects in object-number order, going on over continuation lines that begin with whitespace.
#include "cnf/cnf_lines.h"
#include "cnf/cnf_reader.h"
#include "set/set_data.h"
#include "set/line_error.h"

namespace {

void SetPosition(int32_t number, uint16_t view, int16_t x, int16_t y) {
  if (number >= ObjectNumberMapSize) return;
  int16_t index = ObjectNumberMap[number];
  if (index < 1 || index >= ObjectTableSize) return;
  ObjectTable[index].x[view] = x;
  ObjectTable[index].y[view] = y;
}

// The entries of one line, from p on; *number is the object number of the next entry. 0 when the
// line is finished, 2 after a message.
int ReadEntries(char* p, uint16_t view, int32_t* number) {
  for (;;) {
    // Entries past the highest object number that a cel uses can name nothing.
    if (*number > HighestObjectNumber) return 0;
    char c = *p;
    if (IsCnfDigit(c) || c == '-' || c == '+') {
      int16_t x = ReadNumber(p);
      SkipBlanks(p);
      if (*p != ',') {
        ReportLineError("',' expected");
        return 2;
      }
      ++p;
      SkipBlanks(p);
      int16_t y = ReadNumber(p);
      SkipBlanks(p);
      SetPosition((*number)++, view, x, y);
    } else if (c == '*') {
      SetPosition((*number)++, view, 0, 0);
      ++p;
      SkipBlanks(p);
    } else if (c == '\n' || c == '\0' || c == ';') {
      return 0;
    } else {
      ReportLineError("'*' or digit expected");
      return 2;
    }
  }
}

}  // namespace

int ReadSetLine(CnfLineSource& source, uint16_t view, bool* more) {
  char* p = source.line + 1;
  SetPaletteGroups[view] = static_cast<uint8_t>(ReadNumber(p));
  SkipBlanks(p);
  int32_t number = 0;
  for (;;) {
    if (int error = ReadEntries(p, view, &number)) return error;
    for (;;) {
      if (!source.Next()) {
        *more = false;
        return 0;
      }
      char first = source.line[0];
      if (first == '\0' || first == '\n' || first == ';') continue;
      if (first == '$' || !IsCnfSpace(first)) {
        *more = true;
        return 0;
      }
      p = source.line;
      SkipBlanks(p);
      break;
    }
  }
}

int ReadSetBlock(CnfLineSource& source, bool* pending) {
  bool more = true;
  while (more && source.line[0] == '$') {
    if (SetCount >= kMaxSetViews) {
      ReportLineError("Too many sets");
      *pending = false;
      return 1;
    }
    if (ReadSetLine(source, SetCount, &more) != 0) {
      *pending = false;
      return 2;
    }
    ++SetCount;
  }
  *pending = more;
  return 0;
}
