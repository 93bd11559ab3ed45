#include "fkiss/object_operand.h"

#include <string_view>

#include "fkiss/level_gate.h"
#include "fkiss/script_scanner.h"
#include "set/set_data.h"

namespace {

// A cel name written without its quotes ("b3.cel"): a name then a dot, which no variable's name
// holds. It stays the reference it is at the earlier levels, which report it.
bool UnquotedCelName(const char* p) {
  while (IsLetter(*p) || (*p >= '0' && *p <= '9')) ++p;
  return *p == '.';
}

}  // namespace

void ScanObject(Scanner& scan, const char* from, int argument, ArgumentRecord& record) {
  // A quote among the separators begins a cel name, which may start with a letter too.
  const bool quoted = std::string_view(from, static_cast<size_t>(scan.Position() - from)).find('"') !=
                      std::string_view::npos;
  if (FkissLevelFour() && !quoted && IsLetter(scan.Peek()) && !UnquotedCelName(scan.Position())) {
    record.objectVariables = static_cast<uint8_t>(record.objectVariables | 1u << argument);
    ScanValue(scan, record);
    return;
  }
  ScanReference(scan, record);
}

bool CompileObject(const ArgumentRecord& args, int argument, size_t& position, ActionRecord& record) {
  if (args.objectVariables >> argument & 1) {
    record.PutBytes(args.bytes + position, kObjectOperandSize);
    position += kObjectOperandSize;
    return true;
  }
  const std::vector<uint16_t> cels = ResolveReference(args, position);
  if (cels.empty()) return false;
  record.Put8(kValueNumber);
  record.Put32(CelTable[cels.front()].objectIndex);
  return true;
}

bool ObjectOf(const uint8_t* operand, uint16_t& object) {
  const int32_t v = ValueOf(operand);
  if (operand[0] == kValueNumber) {
    object = static_cast<uint16_t>(v);
    return true;
  }
  if (v < 0 || v > HighestObjectNumber || v >= ObjectNumberMapSize || ObjectNumberMap[v] <= 0) return false;
  object = static_cast<uint16_t>(ObjectNumberMap[v]);
  return true;
}

uint32_t CelsLength(const uint8_t* cels) { return cels[0] ? 1 + 2u * cels[0] : 1 + kObjectOperandSize; }

std::vector<uint16_t> CelsNamed(const uint8_t* cels) {
  std::vector<uint16_t> named;
  if (cels[0] != 0) {
    for (uint8_t i = 0; i < cels[0]; ++i) named.push_back(ReadU16(cels + 1 + 2 * i));
    return named;
  }
  uint16_t o = 0;
  if (!ObjectOf(cels + 1, o)) return named;
  for (uint16_t c = 1; c < CelCount; ++c)
    if (CelTable[c].objectIndex == o) named.push_back(c);
  return named;
}
