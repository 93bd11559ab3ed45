// The variables of a script and the scanning of value and variable arguments.
#include "fkiss/fkiss_variables.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "fkiss/fkiss.h"
#include "fkiss/level_gate.h"
#include "fkiss/script_scanner.h"
#include "base/start_values.h"
#include "pc98/dos/dos_file.h"

int32_t VariableValues[kFixedVariables + kNamedVariables];

namespace {

char namedVariables[kNamedVariables][kNameLimit + 1];
int namedCount = 0;
const StartValues kVariablesStart(FkissStartValues(), VariableValues, namedVariables, namedCount);

// A to Z are 0 to 25; A0 to Z9 follow, ten to a letter.
int FixedIndex(const char* name) {
  if (name[0] < 'A' || name[0] > 'Z') return -1;
  if (name[1] == '\0') return name[0] - 'A';
  if (name[1] >= '0' && name[1] <= '9' && name[2] == '\0') return 26 + (name[0] - 'A') * 10 + (name[1] - '0');
  return -1;
}

void PutOperand(ArgumentRecord& record, uint8_t kind, uint32_t value) {
  if (record.length + kValueOperandSize > ArgumentRecord::kSize) {
    record.bad = true;
    return;
  }
  uint8_t* p = record.bytes + record.length;
  p[0] = kind;
  for (int i = 0; i < 4; ++i) p[1 + i] = static_cast<uint8_t>(value >> (8 * i));
  record.length += kValueOperandSize;
}

// The name at the scan position as a variable's index; -1 after a message.
int ScanName(Scanner& scan) {
  char name[kNameLimit + 1];
  const size_t length = scan.Name(name, kNameLimit);
  return VariableIndex(name, length);
}

}  // namespace

void ResetVariables() {
  std::fill(std::begin(VariableValues), std::end(VariableValues), 0);
  namedCount = 0;
}

int VariableIndex(const char* name, size_t length) {
  const int fixed = length <= 2 ? FixedIndex(name) : -1;
  if (fixed >= 0) return fixed;
  if (!FkissLevelFour() || length == 0 || length > kNameLimit) {
    DosPrintf(DosStdout(), "\aUnknown variable \"%s\"\n", name);
    return -1;
  }
  for (int i = 0; i < namedCount; ++i)
    if (std::strcmp(namedVariables[i], name) == 0) return kFixedVariables + i;
  if (namedCount == kNamedVariables) {
    DosPrintf(DosStdout(), "\aToo many variables (max=%d)\n", kFixedVariables + kNamedVariables);
    return -1;
  }
  std::strcpy(namedVariables[namedCount], name);
  return kFixedVariables + namedCount++;
}

bool TakesValues(const FkissKeyword& keyword) {
  if (!FkissLevelThree()) return false;
  for (uint16_t i = 0; i < keyword.argumentCount; ++i)
    if (IsNumberArgument(keyword.argumentTypes[i])) return true;
  return false;
}

void ScanValue(Scanner& scan, ArgumentRecord& record) {
  if (IsLetter(scan.Peek())) {
    const int index = ScanName(scan);
    if (index < 0) record.bad = true;
    PutOperand(record, kValueVariable, static_cast<uint32_t>(index));
    return;
  }
  // A number beyond the 32-bit range is its nearest end.
  const long long n = std::clamp<long long>(scan.Number(), INT32_MIN, INT32_MAX);
  PutOperand(record, kValueNumber, static_cast<uint32_t>(static_cast<int32_t>(n)));
}

void ScanVariable(Scanner& scan, ArgumentRecord& record) {
  int index = -1;
  if (IsLetter(scan.Peek())) {
    index = ScanName(scan);
  } else {
    // A number or nothing where a value is to be stored: the message names what was written.
    char written[kNameLimit + 1];
    size_t n = 0;
    for (; scan.Peek() && !IsSeparator(scan.Peek()) && scan.Peek() != ';'; scan.Step())
      if (n < kNameLimit) written[n++] = scan.Peek();
    written[n] = '\0';
    DosPrintf(DosStdout(), "\aUnknown variable \"%s\"\n", written);
  }
  if (index < 0) {
    record.bad = true;
    return;
  }
  if (record.length + kVariableOperandSize > ArgumentRecord::kSize) {
    record.bad = true;
    return;
  }
  record.bytes[record.length++] = static_cast<uint8_t>(index);
  record.bytes[record.length++] = static_cast<uint8_t>(index >> 8);
}
