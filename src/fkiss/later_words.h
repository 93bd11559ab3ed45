// The words levels 3 and 4 add to the script: variables and arithmetic, labels and the jumps to
// them, if-chains, and the reads and moves that take values.
#pragma once

#include <cstdint>

class Scanner;

// The overflow handler's offset in MacroSpace; 0 (an empty handler) when the script has none.
extern uint32_t OverflowHandler;

// Every variable 0, no label and no overflow handler: for each configuration's script.
void ResetLaterTables();

// Reads one word of levels 3 and 4 and its arguments, and compiles it as the earlier levels'
// words are: an action after the first event, an event (label, overflow) that starts a handler.
// False, with the scan where it was, for a word that is none of them, which the earlier levels'
// keywords may know.
bool ReadLaterWord(const char* word, Scanner& scan, bool& eventSeen);
