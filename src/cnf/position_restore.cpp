#include "cnf/position_restore.h"

#include <utility>

#include "pc98/dos/dos_file.h"
#include "ems/work_buffers.h"
#include "cnf/cnf_lines.h"
#include "set/set_data.h"

namespace {

// Set view s (1 or more), which has no set line, takes the file's view 0 as the load gave it to
// such views; view 0 keeps what it has now.
void TakeViewZeroFromFile(uint16_t s) {
  for (uint16_t i = 1; i < ObjectCount; ++i) {
    ObjectTable[i].x[s] = ObjectTable[i].x[0];
    ObjectTable[i].y[s] = ObjectTable[i].y[0];
  }
  const uint16_t group = SetPaletteGroups[0];
  RestoreSetPositions(0);
  SetPaletteGroups[s] = SetPaletteGroups[0];
  SetPaletteGroups[0] = group;
  for (uint16_t i = 1; i < ObjectCount; ++i) {
    std::swap(ObjectTable[i].x[s], ObjectTable[i].x[0]);
    std::swap(ObjectTable[i].y[s], ObjectTable[i].y[0]);
  }
}

}  // namespace

int RestoreSetPositions(uint16_t s) {
  WorkBuffersRelease(1);
  char path[kPathBufferSize];
  CnfLineSource source;
  if (JoinSetPath(path, CnfDirectory, CnfFileName)) source.file = DosOpen(path, "r");
  if (!source.file) {
    WorkBuffersAcquire();
    return 1;
  }

  for (uint16_t i = 1; i < ObjectCount; ++i) ObjectTable[i].x[s] = ObjectTable[i].y[s] = 0;
  LineNumber = 0;
  bool found = false;
  for (uint16_t setLines = 0; !found && source.Next();) {
    if (source.line[0] == '$') found = setLines++ == s;
  }
  if (found) {
    // Its messages are reported as at load; positions read before a bad entry stay.
    bool more;
    ReadSetLine(source, s, &more);
  }
  DosClose(source.file);
  if (!found && s > 0) TakeViewZeroFromFile(s);

  WorkBuffersAcquire();
  return 0;
}
