#include "set/line_error.h"

#include "pc98/dos/dos_file.h"
#include "set/set_data.h"

void ReportLineError(const char* message) {
  DosPrintf(DosStderr(), "%s(%d): %s\n", CnfFileName, LineNumber, message);
}
