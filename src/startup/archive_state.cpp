#include "startup/archive_state.h"

bool ArchivesExtracted;
uint64_t ArchiveBytesAllowed;
uint64_t ArchiveBytesWritten;
