// The load pass and what prepares a load: the start-up scan for cel files, the reset of the set
// tables and of the pixel store, and the messages about configuration lines.
#include "cnf/cnf_reader.h"

#include <cstdio>
#include <cstring>

#include "ems/ems_pager.h"
#include "fkiss/script_lines.h"
#include "pc98/dos/dos_file.h"
#include "pc98/dos/dos_search.h"
#include "pc98/dos/machine_calls.h"
#include "ems/work_buffers.h"
#include "cnf/cnf_lines.h"
#include "set/set_data.h"
#include "startup/options.h"
#include "set/line_error.h"

namespace {

constexpr uint32_t kCelFileSpareRecords = 32;

// Acts on the line in the buffer by its first character. *pending is set when a block of set
// lines has left the line that ended it in the buffer. *groupCel is the cel that ";!" lines add
// groups to: the cel of the last line, when it stored one or was such a line itself; else -1.
int ActOnLine(CnfLineSource& source, bool* pending, int32_t* groupCel) {
  char* line = source.line;
  const int32_t cel = *groupCel;
  *groupCel = -1;
  switch (line[0]) {
    case '#': {
      const uint16_t before = CelCount;
      const int error = ReadCelLine(line);
      if (CelCount > before) *groupCel = before;
      return error;
    }
    case '$': return ReadSetBlock(source, pending);
    case '%': return ReadPaletteLine(line);
    case '(': return ReadPlayfieldLine(line);
    case '[': ReadBorderLine(line); return 0;
    case ';':
      if (line[1] == '!' && cel >= 0) {
        FkissReadGroupLine(static_cast<uint16_t>(cel), line + 1);
        *groupCel = cel;
      }
      return 0;
    case '=':
    case '\n':
    case '\0': return 0;
    default: {
      char* p = line;
      SkipBlanks(p);
      if (*p != '\0') ReportLineError("\aSyntax error");
      return 0;
    }
  }
}

// A set view that cels name but no set line gave takes the positions of set view 0.
void CompleteSetViews() {
  for (uint16_t view = SetCount; view < kMaxSetViews; ++view) {
    if (!(UsedSetMask & 1u << view)) continue;
    SetCount = static_cast<uint16_t>(view + 1);
    for (uint16_t i = 0; i < ObjectCount && i < ObjectTableSize; ++i) {
      ObjectTable[i].x[view] = ObjectTable[i].x[0];
      ObjectTable[i].y[view] = ObjectTable[i].y[0];
    }
  }
}

}  // namespace

int ScanCelFiles() {
  if (ViewerFlags & kFlagNoCelFileTable) return 0;
  CelFileCount = 0;
  char pattern[kPathBufferSize];
  std::snprintf(pattern, sizeof pattern, "%s*.CEL", CnfDirectory);
  uint32_t files = 0;
  DosFindData found;
  for (int more = DosFindFirst(pattern, 0, found); more == 0; more = DosFindNext(found)) ++files;
  if (files == 0) {
    ViewerFlags |= kFlagNoCelFileTable;
    return 0;
  }
  // Spare records hold second copies of 8-bit files named with palettes of another base, and
  // files that appear later. Files beyond the table are stored unshared by the cel reader.
  files += kCelFileSpareRecords;
  if (files > 0xFFFE) files = 0xFFFE;
  FarDelete(CelFileTable);
  CelFileTableSize = 0;
  CelFileTable = FarNew<CelFileRecord>(files);
  if (!CelFileTable) {
    DosPrintf(DosStderr(), "Not enough memory\n");
    return 1;
  }
  CelFileTableSize = static_cast<uint16_t>(files);
  return 0;
}

void ResetSetData() {
  if (CelTable) CelTable[0].setMask = 0;
  for (uint16_t i = 0; i < ObjectNumberMapSize; ++i) ObjectNumberMap[i] = -1;
  if (ObjectTable) std::memset(ObjectTable, 0, ObjectTableSize * sizeof *ObjectTable);
  HighestObjectNumber = 0;
  CelCount = 1;
  ObjectCount = 1;
  SetCount = 0;
  PaletteGroupCount = kPaletteGroups;
  PaletteFileCount = 0;
  ColorCount = 0;
  UsedSetMask = 0;
  BorderColorIndex = 5;
  char playfield[] = "(448,320)";
  ReadPlayfieldLine(playfield);
}

int ResetCelStore() {
  EmsRelease(EmsHandle);
  int handle = EmsAllocate(1);
  if (handle >= kEmsNoPages) return 1;
  EmsHandle = static_cast<uint16_t>(handle);
  EmsPagesAllocated = 0;
  CelFileCount = 0;
  if (ObjectTable && CelTable && ObjectNumberMap) ResetSetData();
  return 0;
}

int LoadPass() {
  // Only after a counting pass that allocated the tables.
  if (!ObjectTable || !CelTable || !ObjectNumberMap) return 1;
  // 8-bit cels are translated in the first work buffer, so one is kept (or taken) for the pass.
  if (WorkBufferCount == 0 && WorkBuffersAcquire() != 0) return 1;
  WorkBuffersRelease(static_cast<uint16_t>(WorkBufferCount - 1));

  char path[kPathBufferSize];
  CnfLineSource source;
  if (JoinSetPath(path, CnfDirectory, CnfFileName)) source.file = DosOpen(path, "r");
  if (!source.file) {
    DosPrintf(DosStderr(), "Can't open %s%s\n", CnfDirectory, CnfFileName);
    WorkBuffersAcquire();
    return 1;
  }
  LoadWarnings = 0;
  LineNumber = 0;
  int error = 0;
  bool pending = false;
  int32_t groupCel = -1;
  while (error == 0 && (pending || source.Next())) {
    pending = false;
    error = ActOnLine(source, &pending, &groupCel);
  }
  if (error == 0 && (ViewerFlags & kFlagFkissActive)) {
    DosSeek(source.file, 0, SEEK_SET);
    // The script reader reports its own problems and never stops a load.
    FkissReadScript(source.file);
  }
  DosClose(source.file);

  if (LoadWarnings & kWarnUnloadedCels) DosPrintf(DosStderr(), "\aIgnoring the unloaded cells.\n");
  CompleteSetViews();
  WorkBuffersAcquire();
  return error;
}
