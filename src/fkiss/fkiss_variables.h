// The script's variables: signed 32-bit values, all 0 when a script is read, named A to Z and A0
// to Z9, and from level 4 on by any name of up to 32 letters and digits; and the operands through
// which an action's numeric argument is a number or a variable.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fkiss/script_compiler.h"

class Scanner;

constexpr int kFixedVariables = 26 * 11;
// Level-4 names beyond the fixed ones; a set that needs more is told so.
constexpr int kNamedVariables = 1024;
constexpr size_t kNameLimit = 32;
extern int32_t VariableValues[kFixedVariables + kNamedVariables];

// A value operand: its kind, then 32 bits (little-endian): the number, or the variable's index.
constexpr size_t kValueOperandSize = 5;
enum ValueKind : uint8_t { kValueNumber = 0, kValueVariable = 1 };
// A variable operand (where a value is stored): the variable's index, 16 bits.
constexpr size_t kVariableOperandSize = 2;

// Every variable 0 and no level-4 name known: for each script that is read.
void ResetVariables();

// The index of a variable name as the scanner read it; `length` is the name's full length. At
// level 3 only the fixed names are variables; at level 4 a new name takes the next index. -1, with
// the message written, for a name that is none.
int VariableIndex(const char* name, size_t length);

// Scans a value (a number or a variable), or a variable, into the record; a name that is no
// variable is reported and marks the record bad.
void ScanValue(Scanner& scan, ArgumentRecord& record);
void ScanVariable(Scanner& scan, ArgumentRecord& record);

// Alarm, set view, palette group and integer arguments: numbers, which from level 3 on may be
// variables.
inline bool IsNumberArgument(uint16_t type) {
  return type == kArgAlarm || type == kArgSet || type == kArgPaletteGroup || type == kArgInteger;
}
// Whether an action's number arguments are scanned and stored as value operands: from level 3 on,
// for every action that has one.
bool TakesValues(const FkissKeyword& keyword);

// What a value operand stands for now.
inline int32_t ValueOf(const uint8_t* operand) {
  const int32_t v = static_cast<int32_t>(operand[1] | operand[2] << 8 | operand[3] << 16 |
                                         static_cast<uint32_t>(operand[4]) << 24);
  return operand[0] == kValueVariable ? VariableValues[v] : v;
}
inline int32_t& VariableOf(const uint8_t* operand) { return VariableValues[ReadU16(operand)]; }
