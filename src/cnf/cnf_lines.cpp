// The cel, palette, playfield and border lines of the load pass, and the line source.
#include "cnf/cnf_lines.h"

#include <cstring>

#include "fkiss/script_lines.h"
#include "pc98/dos/dos_file.h"
#include "cnf/cel_reader.h"
#include "cnf/cnf_reader.h"
#include "cnf/palette_reader.h"
#include "set/set_data.h"
#include "set/line_error.h"

bool ReadCnfPiece(DosFile* file, char (&text)[kLineBufferSize], size_t* length, bool* endsLine) {
  std::memset(text, 0, sizeof text);
  if (!DosGets(text, sizeof text, file)) return false;
  // A NUL byte in a damaged line does not end the read, so the piece goes on to the last byte the
  // read brought into the emptied buffer; cut at the NUL, the line would lose its line end and
  // the next line would be joined to it.
  size_t n = sizeof text - 1;
  while (n > 0 && text[n - 1] == '\0') --n;
  *length = n;
  *endsLine = n > 0 && text[n - 1] == '\n';
  return true;
}

bool CnfLineSource::Next() {
  size_t length;
  bool endsLine;
  if (!ReadCnfPiece(file, line, &length, &endsLine)) return false;
  ++LineNumber;
  for (char rest[kLineBufferSize]; !endsLine;) {
    if (!ReadCnfPiece(file, rest, &length, &endsLine)) break;
  }
  return true;
}

namespace {

// The object that a cel line's number names, created on first use. Tables are sized by the
// counting pass; a file that changed since then can name more than they hold, and such a line
// stops the load with the counting pass's own message rather than writing past a table.
int FindOrAddObject(int16_t number, uint16_t* objectIndex) {
  if (number < 0) {
    ReportLineError("Negative Object Number");
    return 4;
  }
  if (static_cast<uint16_t>(number) >= ObjectNumberMapSize) {
    ReportLineError("Object Number Too Large");
    return 4;
  }
  if (static_cast<uint16_t>(number) > HighestObjectNumber) HighestObjectNumber = number;
  if (ObjectNumberMap[number] < 0) {
    if (ObjectCount >= ObjectTableSize) {
      ReportLineError("Too many Objects");
      return 1;
    }
    ObjectNumberMap[number] = static_cast<int16_t>(ObjectCount);
    ObjectTable[ObjectCount].fix = 0;
    ++ObjectCount;
  }
  *objectIndex = static_cast<uint16_t>(ObjectNumberMap[number]);
  return 0;
}

// ":" followed by set view digits, written together or apart; stops at the first non-digit.
uint16_t ReadSetDigits(char*& p) {
  uint16_t mask = 0;
  do {
    ++p;
    SkipBlanks(p);
    if (IsCnfDigit(*p)) mask = static_cast<uint16_t>(mask | 1u << (*p - '0'));
  } while (IsCnfDigit(*p));
  return mask;
}

uint16_t Raised(uint16_t current, uint16_t offset, uint16_t size) {
  uint32_t extent = static_cast<uint32_t>(offset) + size;
  if (extent > 0xFFFF) extent = 0xFFFF;
  return extent > current ? static_cast<uint16_t>(extent) : current;
}

}  // namespace

int ReadCelLine(char* line) {
  // The lexer cuts the line at its comment; what follows the ";" is still there.
  const char* comment = std::strchr(line, ';');
  char* p = line + 1;
  uint16_t objectIndex;
  if (int error = FindOrAddObject(ReadNumber(p), &objectIndex)) return error;
  if (CelCount >= CelTableSize) {
    ReportLineError("Too many Cells");
    return 2;
  }
  ObjectRecord& object = ObjectTable[objectIndex];
  CelRecord& cel = CelTable[CelCount];
  cel.objectIndex = objectIndex;

  SkipBlanks(p);
  int16_t fix = 0;
  if (*p == '.') {
    ++p;
    fix = ReadNumber(p);
  }
  if (object.fix == 0) object.fix = fix;

  SkipBlanks(p);
  char name[kNameBufferSize];
  bool nameFits = ReadName(p, name, sizeof name) < sizeof name;

  SkipBlanks(p);
  int16_t palette = 0;
  if (*p == '*') {
    ++p;
    palette = ReadNumber(p);
    if (palette < 0 || palette >= PaletteFileCount) {
      ReportLineError("Bad palette number. Regarding as 0");
      palette = 0;
    }
  }

  SkipBlanks(p);
  cel.setMask = *p == ':' ? ReadSetDigits(p) : kAllSetViews;
  object.setMask |= cel.setMask;
  UsedSetMask |= cel.setMask;

  int result = kCelNotOpened;
  if (nameFits) {
    result = ReadCelFile(CelCount, CnfDirectory, name, static_cast<uint8_t>(palette));
  } else {
    ReportLineError("File name too long");
    LoadWarnings |= kWarnUnloadedCels;
  }
  if (result == kCelNotOpened) {
    cel.setMask = 0;
  } else if (result != kCelStored) {
    return result;
  } else {
    cel.translucency = 0;
    cel.ghosted = 0;
    if (comment && cel.setMask != 0) FkissReadCelTags(CelCount, comment + 1);
    object.width = Raised(object.width, cel.xOffset, cel.width);
    object.height = Raised(object.height, cel.yOffset, cel.height);
  }
  cel.line = LineNumber;
  // A cel shown in no set view, or whose file did not open, leaves its record to the next line.
  if (cel.setMask != 0) ++CelCount;
  return 0;
}

int ReadPaletteLine(char* line) {
  char* p = line + 1;
  char name[kNameBufferSize];
  char path[kPathBufferSize];
  if (ReadName(p, name, sizeof name) >= sizeof name || !JoinSetPath(path, CnfDirectory, name)) {
    ReportLineError("File name too long");
    return 1;
  }
  return ReadPaletteFile(path);
}

int ReadPlayfieldLine(char* line) {
  char* p = line + 1;
  SkipBlanks(p);
  PlayfieldWidth = static_cast<uint16_t>(ReadNumber(p));
  while (*p != '\0' && !IsCnfDigit(*p)) ++p;
  if (*p == '\0') {
    ReportLineError("Bad format");
    return 1;
  }
  PlayfieldHeight = static_cast<uint16_t>(ReadNumber(p));
  return 0;
}

void ReadBorderLine(char* line) {
  char* p = line + 1;
  BorderColorIndex = static_cast<uint16_t>(ReadNumber(p));
}
