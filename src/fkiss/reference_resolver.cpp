// Cel references of the script: "#" and an object number, or a cel file name.
#include <cctype>
#include <cstring>

#include "fkiss/cel_groups.h"
#include "fkiss/script_compiler.h"
#include "pc98/dos/dos_file.h"
#include "set/set_data.h"
#include "startup/options.h"

namespace {

// Cels 1 to N - 1 that exist in CelTable.
uint16_t CelEnd() { return FkissCelCount < CelCount ? FkissCelCount : CelCount; }

std::vector<uint16_t> CelsOfObjectNumber(uint16_t number) {
  std::vector<uint16_t> cels;
  if (number <= HighestObjectNumber && number < ObjectNumberMapSize && ObjectNumberMap[number] >= 0) {
    const auto index = static_cast<uint16_t>(ObjectNumberMap[number]);
    for (uint16_t i = 1; i < CelEnd(); ++i)
      if (CelTable[i].objectIndex == index) cels.push_back(i);
  }
  // The number was written signed in the script, and the message gives it back so (#-1, not #65535).
  if (cels.empty()) DosPrintf(DosStdout(), "\aUnknown Object #%d\n", static_cast<int16_t>(number));
  return cels;
}

std::vector<uint16_t> CelsOfFile(const char* text) {
  // The name ends at the first white space; file names are kept in upper case.
  char name[80];
  size_t n = 0;
  while (text[n] && !std::isspace(static_cast<unsigned char>(text[n])) && n < sizeof name - 1) {
    name[n] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[n])));
    ++n;
  }
  name[n] = '\0';
  std::vector<uint16_t> cels;
  if (ViewerFlags & kFlagNoCelFileTable) return cels;
  // The name is compared once per cel file; the cels are then found by their file's number.
  std::vector<bool> named(CelFileCount);
  bool any = false;
  for (uint16_t f = 0; f < CelFileCount; ++f) any |= named[f] = std::strcmp(CelFileTable[f].name, name) == 0;
  for (uint16_t i = 1; any && i < CelEnd(); ++i) {
    const uint16_t file = CelTable[i].celFileNumber;
    if (file != kNoCelFile && file < CelFileCount && named[file]) cels.push_back(i);
  }
  if (cels.empty()) DosPrintf(DosStdout(), "\aUnknown Cel \"%s\"\n", name);
  return cels;
}

}  // namespace

int GroupOfReference(const ArgumentRecord& record, size_t& position) {
  const bool group = position < record.length && record.bytes[position] == kGroupReference;
  if (!group) {
    // Whatever it is, it is passed over as a whole.
    ResolveReference(record, position);
    DosPrintf(DosStdout(), "\aNot a group\n");
    return -1;
  }
  const char* name = reinterpret_cast<const char*>(record.bytes + position + 1);
  position += 2 + std::strlen(name);
  const int found = FindGroup(name);
  if (found < 0) DosPrintf(DosStdout(), "\aUnknown Group !%s\n", name);
  return found;
}

std::vector<uint16_t> ResolveReference(const ArgumentRecord& record, size_t& position) {
  if (position < record.length && record.bytes[position] == kGroupReference) {
    const int group = GroupOfReference(record, position);
    return group < 0 ? std::vector<uint16_t>{} : CelsOfGroup(group);
  }
  if (position < record.length && record.bytes[position] == '#') {
    const uint16_t number = ReadU16(record.bytes + position + 1);
    position += 3;
    return CelsOfObjectNumber(number);
  }
  const char* text = reinterpret_cast<const char*>(record.bytes + position);
  position += std::strlen(text) + 1;
  return CelsOfFile(text);
}
