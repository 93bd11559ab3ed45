// The keys and the mouse of level 4: the key names a script may use, the handlers of KEYPRESS,
// KEYRELEASE, MOUSEIN and MOUSEOUT, and the reads of held keys (letkey, letkeymap).
#pragma once

#include <cstdint>

#include "fkiss/fkiss.h"

class Scanner;
struct ArgumentRecord;
struct HandlerRun;

// The script's key names, in this order: "up", "down", "left", "right", "space", the digits "0"
// to "9" and the letters "A" to "Z"; a KEYPRESS or KEYRELEASE event carries the key's place here.
constexpr int kScriptKeys = 41;
// A key list of letkey and letkeymap holds at most this many keys (letkeymap's 32 bits).
constexpr int kKeyListLimit = 32;

inline bool IsInputEvent(uint16_t event) { return event >= kEventKeyPress && event <= kEventMouseOut; }

// For each script that is read: no key handlers and no mouse targets, every key up and the pointer
// in no target.
void StartInputTables();
// One of the event words (opcode kOpKeyPress to kOpMouseOut) with its key name or target: the
// handler being filled ends and the event's begins. A later handler for the same key or target
// replaces the earlier one. An unknown key or target is reported; its handler is then never run.
void DefineInputEvent(uint8_t opcode, Scanner& scan);
void ReleaseInputTables();

// Scans the quoted key names of letkey and letkeymap into the record: a count, then each key's
// place in the script's key names. `before` is where the scan stood before the separators.
void ScanKeyList(Scanner& scan, const char* before, ArgumentRecord& record);

// The handler of a key or mouse event, false when there is none.
bool InputHandlerAt(uint16_t event, uint16_t argument, uint32_t& at);

// Runs letkey or letkeymap at MacroSpace offset `at`: the offset of the next record, or 0 for an
// opcode that is neither.
uint32_t ExecuteInputAction(uint32_t at, HandlerRun& run);
