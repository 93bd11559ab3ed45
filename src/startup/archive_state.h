// Whether the set came out of LZH archives, unpacked into the temporary work directory that is
// removed when the program ends, and how much the archives have written there.
#pragma once

#include <cstdint>

// Set when the first archive argument is taken; the configuration writer then keeps a lasting
// copy of what it saves outside the work directory.
extern bool ArchivesExtracted;

// What the archivers may write into the work directory in all, raised by each archive the user
// names, and what they have written so far.
extern uint64_t ArchiveBytesAllowed;
extern uint64_t ArchiveBytesWritten;
