#include "startup/archive_state.h"

bool ArchivesExtracted;
