// The counting pass: how many objects and cels the configuration names, whether it uses FKiSS,
// and the per-set tables allocated at exactly those sizes.
#include <cstring>

#include "fkiss/script_lines.h"
#include "pc98/dos/dos_file.h"
#include "pc98/dos/machine_calls.h"
#include "set/cnf_lexer.h"
#include "cnf/cnf_lines.h"
#include "cnf/cnf_reader.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "set/line_error.h"

namespace {

constexpr char kFkissMark[] = "EVENTHANDLER";

// One "#" line: its object number counted in counters. 0 = go on, otherwise the pass's result.
int CountCelLine(char* line, uint16_t* counters) {
  char* p = line + 1;
  int16_t number = ReadNumber(p);
  // A negative number would index before the counters and the map: the line is refused like
  // a number that is too large.
  if (number < 0) {
    ReportLineError("Negative Object Number");
    return 4;
  }
  if (number >= static_cast<int16_t>(kObjectNumberLimit)) {
    ReportLineError("Object Number Too Large");
    return 4;
  }
  if (counters[number]++ == 0) {
    if (static_cast<uint16_t>(number) > HighestObjectNumber) HighestObjectNumber = number;
    if (++ObjectCount >= kObjectCountLimit) {
      ReportLineError("Too many Objects");
      return 1;
    }
  }
  if (++CelCount >= kCelCountLimit) {
    ReportLineError("Too many Cells");
    return 2;
  }
  return 0;
}

void NoticeFkiss(char* line) {
  if (ViewerFlags & kFlagFkissActive) return;
  UpperCaseAscii(line + 2);
  if (std::strncmp(line + 2, kFkissMark, sizeof kFkissMark - 1) == 0) ViewerFlags |= kFlagFkissActive;
}

// Reads the whole file; 0 or the pass's result.
int CountLines(CnfLineSource& source, uint16_t* counters) {
  while (source.Next()) {
    char* line = source.line;
    if (line[0] == '#') {
      if (int result = CountCelLine(line, counters)) return result;
    } else if (line[0] == ';' && line[1] == '@') {
      NoticeFkiss(line);
    }
  }
  return 0;
}

int AllocateSetTables() {
  ObjectTable = FarNew<ObjectRecord>(ObjectCount);
  CelTable = FarNew<CelRecord>(CelCount);
  ObjectNumberMap = FarNew<int16_t>(HighestObjectNumber + 1u);
  if (!ObjectTable || !CelTable || !ObjectNumberMap) {
    FreeSetTables();
    DosPrintf(DosStderr(), "Not enough memory\n");
    return 1;
  }
  ObjectTableSize = ObjectCount;
  CelTableSize = CelCount;
  ObjectNumberMapSize = static_cast<uint16_t>(HighestObjectNumber + 1u);
  return 0;
}

// When no configuration was found there is no name to show: say where, and what, was looked for.
void ReportCnfNotOpened() {
  if (CnfFileName[0]) {
    DosPrintf(DosStderr(), "Can't open %s%s\n", CnfDirectory, CnfFileName);
    return;
  }
  char current[kPathBufferSize];
  const char* folder = CnfDirectory[0] ? CnfDirectory : DosGetCwd(current, sizeof current);
  DosPrintf(DosStderr(), "Can't open kiss.cnf or *.cnf in %s\n", folder ? folder : ".");
}

}  // namespace

int CountPass() {
  // Tables of a previous configuration go before the new ones are sized.
  FreeSetTables();
  HighestObjectNumber = 0;
  CelCount = 1;
  ObjectCount = 1;
  LineNumber = 0;

  uint16_t* counters = FarNew<uint16_t>(kObjectNumberLimit);
  if (!counters) {
    DosPrintf(DosStderr(), "Not enough memory\n");
    return 1;
  }
  std::memset(counters, 0, kObjectNumberLimit * sizeof *counters);

  char path[kPathBufferSize];
  CnfLineSource source;
  if (JoinSetPath(path, CnfDirectory, CnfFileName)) source.file = DosOpen(path, "r");
  if (!source.file) {
    ReportCnfNotOpened();
    FarDelete(counters);
    return 1;
  }
  int result = CountLines(source, counters);
  DosClose(source.file);
  FarDelete(counters);
  if (result != 0) return result;

  if (AllocateSetTables() != 0) return 1;
  if (ViewerFlags & kFlagFkissDisabled) ViewerFlags &= ~kFlagFkissActive;
  if (ViewerFlags & kFlagFkissActive) FkissStart();
  ResetSetData();
  return 0;
}
