// The small reads and moves of levels 3 and 4: the places the configuration gave, the object the
// user drags, random steps, the size of what an object shows; and the window's words, which a
// full-screen viewer reads but does not follow.
#pragma once

#include <cstdint>

struct HandlerRun;

// Runs the record at MacroSpace offset `at` of these actions: the offset of the next record, 0 for
// an opcode that is none of them.
uint32_t ExecutePlaceAction(uint32_t at, HandlerRun& run);

// Says once a run, on standard output, that the script asks for what the viewer cannot do.
void ReportNotFollowed(const char* word);
