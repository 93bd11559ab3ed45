#include "run/run.h"

#include "display/board_detect.h"
#include "display/display_mode.h"
#include "ems/ems_pager.h"
#include "input/mouse.h"
#include "pc98/dos/dos_file.h"
#include "pc98/machine/dos_process.h"
#include "ems/work_buffers.h"
#include "cnf/cnf_reader.h"
#include "set/set_data.h"
#include "run/arguments.h"
#include "startup/int6_guard.h"
#include "startup/options.h"
#include "viewer/viewer_loop.h"

namespace {

void ReleasePixelStore() { EmsRelease(EmsHandle); }

void PrintStatistics() {
  DosFile* out = DosStdout();
  DosPrintf(out, "Screen size : (%d,%d)\n", PlayfieldWidth, PlayfieldHeight);
  DosPrintf(out, "Used Buffer : %d (* 64Kbytes)\n", WorkBufferCount);
  DosPrintf(out, "Used EMS    : %d Kbytes\n", EmsPagesAllocated * 16);
  DosPrintf(out, "Used Cells  : %d\n", CelCount - 1);
  DosPrintf(out, "Used Objects: %d\n", ObjectCount - 1);
  DosPrintf(out, "Used Palette: %d file(s), %d color(s)\n", PaletteFileCount, ColorCount);
}

}  // namespace

int Run(int argc, char** argv) {
  DosPrintf(DosStdout(), "MODAVU %s\n", MODAVU_VERSION);
  RequestedMode = -1;
  ViewerFlags = kViewerFlagsAtStart;
  if (int stop = ProcessArguments(argc, argv)) DosExit(stop == kUsageShown ? 0 : 1);

  Int6GuardInstall();
  DosAtExit(Int6GuardRemove);

  if (EmsStart() != 0) {
    DosPrintf(DosStderr(), "EMS error\n");
    DosExit(1);
  }
  int handle = EmsAllocate(1);
  if (handle >= kEmsNoPages) {
    DosPrintf(DosStderr(), "_EMS_alloc error\a\n");
    DosExit(1);
  }
  EmsHandle = static_cast<uint16_t>(handle);
  // Every way out from here on gives the handle back.
  DosAtExit(ReleasePixelStore);
  // The pixel store starts with the first cel.
  EmsPagesAllocated = 0;

  if (ScanCelFiles() != 0 || CountPass() != 0) DosExit(1);

  // Detection also takes the work buffers. From here on an exit action gives the display back.
  if (InitDisplay() != 0) DosExit(1);

  DosPrintf(DosStdout(), "Configuration file '%s%s'\n", CnfDirectory, CnfFileName);
  DosPrintf(DosStdout(), "Now loading...\r");
  if (LoadPass() != 0) {
    DosPrintf(DosStderr(), "\a\n");
    DosExit(1);
  }
  if (SelectInitialMode() != 0) DosExit(1);
  MouseInstall();

  bool keepCrt = ViewerFlags & kFlagKeepCrt;
  if (keepCrt) {
    DosPrintf(DosStdout(), "Now Playing   \r");
  } else {
    SwitchCrt(1);
  }
  RunViewer();

  if (!keepCrt) SwitchCrt(0);
  ReleaseDisplay();

  PrintStatistics();
  WorkBuffersReleaseAll();
  FreeSetTables();
  MouseRemove();
  DosExit(0);
}
