// The configuration writer. The new text goes to a temporary file beside the configuration and
// takes the configuration's place only once it was written, committed to the disk and closed
// without error, so that a save that fails anywhere, or a power loss after it, leaves the user
// a whole file.
#include "cnf/cnf_writer.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "pc98/dos/dos_file.h"
#include "pc98/dos/dos_search.h"
#include "ems/work_buffers.h"
#include "set/cnf_lexer.h"
#include "cnf/cnf_lines.h"
#include "cnf/file_replace.h"
#include "set/set_data.h"
#include "startup/archive_state.h"
#include "startup/path_parts.h"

namespace {

// A set line is ended after the entry that brings it to this many characters or more.
constexpr size_t kSetLineBreak = 71;
constexpr char kTempExtension[] = ".#&$";

// The configuration and the names saving it uses, all in one directory.
struct SaveNames {
  char cnf[kPathBufferSize];
  char temp[kPathBufferSize];
  char backup[kPathBufferSize];
};

bool Join(char (&out)[kPathBufferSize], const char* directory, const char* name, const char* extension) {
  const int n = std::snprintf(out, sizeof out, "%s%s%s", directory, name, extension);
  return n >= 0 && n < static_cast<int>(sizeof out);
}

bool SameIgnoringCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
  }
  return *a == *b;
}

// The configuration's name as its directory holds it. Saving creates the new file under the name
// it is given, so a set named in another letter case than on disk (kiss.cnf for KISS.CNF) would
// otherwise come out of a save renamed.
void NameOnDisk(const char* directory, char (&name)[sizeof CnfFileName]) {
  std::snprintf(name, sizeof name, "%s", CnfFileName);
  char pattern[kPathBufferSize];
  DosFindData found;
  if (Join(pattern, directory, CnfFileName, "") && DosFindFirst(pattern, 0, found) == 0 &&
      SameIgnoringCase(found.name, CnfFileName)) {
    std::snprintf(name, sizeof name, "%s", found.name);
  }
}

// False when a name does not fit, or when the configuration itself bears the temporary name,
// which the new text would then overwrite.
bool MakeSaveNames(const char* directory, SaveNames& names) {
  char cnfName[sizeof CnfFileName];
  NameOnDisk(directory, cnfName);
  PathParts parts;
  SplitPath(cnfName, parts);
  UpperCaseInPlace(parts.extension);
  if (std::strcmp(parts.extension, kTempExtension) == 0) return false;
  const char* backupExtension = std::strcmp(parts.extension, ".BAK") == 0 ? ".CNF" : ".BAK";
  return Join(names.cnf, directory, cnfName, "") && Join(names.temp, directory, parts.name, kTempExtension) &&
         Join(names.backup, directory, parts.name, backupExtension);
}

// The configuration a piece at a time: a line, or the next part of a line longer than the buffer.
// Only a piece that begins a line says what kind of line it is; the others go where their line goes.
struct PieceReader {
  DosFile* file = nullptr;
  char text[kLineBufferSize] = {};
  size_t length = 0;
  bool startsLine = true;
  bool endsLine = true;

  bool Next() {
    startsLine = endsLine;
    return ReadCnfPiece(file, text, &length, &endsLine);
  }
};

struct TextWriter {
  DosFile* file;
  bool atLineStart = true;

  void Put(const char* text) { Put(text, std::strlen(text)); }
  void Put(const char* text, size_t n) {
    if (n == 0) return;
    DosWrite(text, 1, n, file);
    atLineStart = text[n - 1] == '\n';
  }
};

// A "$" line, or a continuation line of the old set lines: one the reader would take for
// positions, whose first character that is not whitespace begins an entry.
bool IsOldSetLine(const char* text) {
  if (text[0] == '$') return true;
  if (!IsCnfSpace(text[0])) return false;
  while (IsCnfSpace(*text)) ++text;
  return IsCnfDigit(*text) || *text == '*' || *text == '-' || *text == '+';
}

// The entry of object number k in set view s. "*" stands for a number no cel uses, for an object
// the view does not show, and for the playfield's corner, which is where "*" puts an object back.
int AppendEntry(char* at, size_t room, uint16_t k, uint16_t s, int16_t originX, int16_t originY) {
  const int16_t index = k < ObjectNumberMapSize ? ObjectNumberMap[k] : -1;
  if (index > 0 && index < ObjectTableSize) {
    const ObjectRecord& object = ObjectTable[index];
    const auto x = static_cast<int16_t>(object.x[s] - originX);
    const auto y = static_cast<int16_t>(object.y[s] - originY);
    if ((object.setMask >> s & 1) && (x != 0 || y != 0)) return std::snprintf(at, room, " %d,%d", x, y);
  }
  return std::snprintf(at, room, " *");
}

// One set line per set view; a view that no cel names gets its palette group and a single "*".
// Continuation lines begin with the blank of their first entry.
void WriteSetLines(TextWriter& out, int16_t originX, int16_t originY) {
  char line[kLineBufferSize];
  for (uint16_t s = 0; s < SetCount; ++s) {
    size_t n = static_cast<size_t>(std::snprintf(line, sizeof line, "$%d", SetPaletteGroups[s]));
    if (!(UsedSetMask >> s & 1)) {
      std::snprintf(line + n, sizeof line - n, " *\n");
      out.Put(line);
      continue;
    }
    uint32_t k = 0;
    while (k <= HighestObjectNumber) {
      while (n < kSetLineBreak && k <= HighestObjectNumber) {
        const auto number = static_cast<uint16_t>(k++);
        n += static_cast<size_t>(AppendEntry(line + n, sizeof line - n, number, s, originX, originY));
      }
      std::snprintf(line + n, sizeof line - n, "\n");
      out.Put(line);
      n = 0;
    }
  }
}

// The configuration's text with new set lines in place of the old ones, written to `to`.
// 0 = written and closed; 1 = a file did not open or the text did not all reach the disk.
int WriteNewText(const char* from, const char* to, int16_t originX, int16_t originY) {
  PieceReader reader;
  reader.file = DosOpen(from, "r");
  if (!reader.file) return 1;
  TextWriter writer{DosOpen(to, "w")};
  if (!writer.file) {
    DosClose(reader.file);
    return 1;
  }

  bool more = reader.Next();
  while (more && !(reader.startsLine && reader.text[0] == '$')) {
    writer.Put(reader.text, reader.length);
    more = reader.Next();
  }
  // A last line without a line end must not run into the first set line.
  if (!writer.atLineStart) writer.Put("\n");
  WriteSetLines(writer, originX, originY);
  // The piece in the buffer is the first old "$" line, which the new set lines replace.
  for (bool dropping = true; more && reader.Next();) {
    if (reader.startsLine) dropping = IsOldSetLine(reader.text);
    if (!dropping) writer.Put(reader.text, reader.length);
  }

  DosClose(reader.file);
  // On the disk before it takes the configuration's place.
  return CloseCommitted(writer.file);
}

// A set unpacked from archives lives in the work directory, which is removed at exit, so the
// saved text must also land where it lasts: in the current directory, under the configuration's
// name, where the user will look for it. A file of that name there is replaced (and kept as the
// backup) only when it holds the same text as the configuration before this save, that is when it
// is this set's own copy from an earlier save or unpacked there by the user. Any other file of that
// name belongs to something else and is not touched: the save is refused.
int KeepLastingCopy(const SaveNames& set) {
  SaveNames here;
  if (!MakeSaveNames("", here)) return 1;
  const bool exists = DosAccess(here.cnf) == 0;
  if (exists && !SameFileContent(here.cnf, set.cnf)) return 1;
  int failed = CopyWholeFile(set.temp, here.temp);
  if (!failed) {
    failed = exists ? ReplaceKeepingBackup(here.cnf, here.backup, here.temp) : DosRename(here.temp, here.cnf) != 0;
  }
  if (failed) DosDelete(here.temp);
  return failed ? 1 : 0;
}

int Save(int16_t originX, int16_t originY) {
  SaveNames names;
  if (!MakeSaveNames(CnfDirectory, names)) return 1;
  int failed = WriteNewText(names.cnf, names.temp, originX, originY);
  if (!failed && ArchivesExtracted) failed = KeepLastingCopy(names);
  if (!failed) failed = ReplaceKeepingBackup(names.cnf, names.backup, names.temp);
  // A stale temporary file of an earlier save was overwritten above; ours goes when unused.
  if (failed) DosDelete(names.temp);
  return failed ? 1 : 0;
}

}  // namespace

int WriteCnf(int16_t originX, int16_t originY) {
  WorkBuffersRelease(1);
  const int result = Save(originX, originY);
  // Also on the console, where a run without anyone at the screen still sees it.
  if (result != 0) DosPrintf(DosStderr(), "%s\n", kCnfWriteError);
  WorkBuffersAcquire();
  return result;
}
