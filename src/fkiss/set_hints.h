// The ";HINT name value" lines of a configuration: what a set asks of the engine beyond its
// script. The first valid line of each name holds; the others, and names the viewer does not
// know, are passed over as the comments they are to viewers without hints.
#pragma once

#include <cstdint>

// No hint given: before each script is read.
void ResetSetHints();
// Reads one line that begins with ";HINT".
void ReadSetHint(const char* line);
// How deep events raised inside handlers nest before one more runs no handler.
int EventNestingLimit();
// A fix value at or above the set's maxfix: the object stays fixed however often it is caught.
bool PermanentlyFixed(int16_t fix);
