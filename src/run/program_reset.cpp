#include "display/screen.h"
#include "ems/ems_pager.h"
#include "fkiss/fkiss.h"
#include "tick/timer_hook.h"
#include "input/mouse.h"
#include "base/start_values.h"
#include "popup/window.h"
#include "render/compositor.h"
#include "ems/work_buffers.h"
#include "set/set_data.h"
#include "sound/sound.h"
#include "startup/archive_state.h"
#include "startup/int6_guard.h"
#include "startup/options.h"
#include "run/run.h"
#include "viewer/viewer_loop.h"

namespace {

const StartValues kStartupStart(StartupStartValues(), ViewerFlags, RequestedMode, SizeClassModes, ArchiverOptions, ArchiverChoice,
                                WorkDirectory, EditorCommand, PcmPlayerCommand, SoundInterfaceSelect,
                                BoardTypeSelect, MemoryClock, ArchivesExtracted, ArchiveBytesAllowed, ArchiveBytesWritten,
                                Vector6Saved, SavedVector6);

}  // namespace

StartValueList& StartupStartValues() {
  static StartValueList list;
  return list;
}

void ResetStartupGlobals() { StartupStartValues().Restore(); }

// Every subsystem with globals has its reset here.
void ResetProgramGlobals() {
  ResetStartupGlobals();
  ResetSetGlobals();
  ResetFkissGlobals();
  ResetTickGlobals();
  ResetViewerGlobals();
  ResetRenderGlobals();
  ResetPopupGlobals();
  ResetDisplayGlobals();
  ResetInputGlobals();
  ResetEmsGlobals();
  ResetSoundGlobals();
}
