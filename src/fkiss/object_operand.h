// Object arguments that, from level 4 on, may be a variable holding an object's number: scanned
// and compiled into an object operand, and the object it names when the action runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fkiss/fkiss_variables.h"
#include "fkiss/script_compiler.h"

class Scanner;

// An object operand has a value operand's shape: kValueNumber with the object's index, found when
// the script was read, or kValueVariable with the variable that holds the object's number.
constexpr size_t kObjectOperandSize = kValueOperandSize;

// Scans object argument `argument`, whose separators begin at `from`: a reference ("#" and a
// number, or a quoted cel name), or from level 4 on an unquoted variable name.
void ScanObject(Scanner& scan, const char* from, int argument, ArgumentRecord& record);

// The object operand of the argument at `position` of the record, which moves past it; false when a
// reference names nothing (reported as ResolveReference reports it).
bool CompileObject(const ArgumentRecord& args, int argument, size_t& position, ActionRecord& record);

// The object an operand names now: false when a variable holds no object's number (-1, the "none"
// that letchild and letparent give, among them), and the action is passed over.
bool ObjectOf(const uint8_t* operand, uint16_t& object);

// The cels of an 'M' operand: their count and indices, or a count of 0 and an object operand, the
// cels being those of the object a variable holds.
uint32_t CelsLength(const uint8_t* cels);
// The cels an 'M' operand names now, in CelTable order; none when a variable holds no object's number.
std::vector<uint16_t> CelsNamed(const uint8_t* cels);
