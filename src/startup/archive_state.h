// Whether the set came out of LZH archives, unpacked into the temporary work directory that is
// removed when the program ends.
#pragma once

// Set when the first archive argument is taken; the configuration writer then keeps a lasting
// copy of what it saves outside the work directory.
extern bool ArchivesExtracted;
