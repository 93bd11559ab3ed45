// The parser's parts: the argument record one keyword's arguments are scanned into, resolving a
// cel reference, and compiling an action into MacroSpace.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fkiss/fkiss_tables.h"

// The arguments of one keyword as scanned: bytes, 16-bit values (little-endian), "#" with an
// object number, or texts with their zero byte, in the order of the keyword's argument types.
struct ArgumentRecord {
  static constexpr size_t kSize = 128;
  uint8_t bytes[kSize];
  size_t length = 0;
  // An alarm number's place held no number (a conditional timer written without its alarm).
  bool alarmMissing = false;
  // An argument could not be taken (a name that is no variable): the keyword is dropped.
  bool bad = false;
  // Bit i: argument i is a variable that holds an object's number (level 4), scanned as a value.
  uint8_t objectVariables = 0;
};

// One action record as it is built, before it is appended to MacroSpace.
struct ActionRecord {
  static constexpr size_t kSize = 128;
  uint8_t bytes[kSize];
  size_t length = 0;

  void Put8(uint8_t v) {
    if (length < kSize) bytes[length++] = v;
  }
  void Put16(uint16_t v) {
    Put8(static_cast<uint8_t>(v));
    Put8(static_cast<uint8_t>(v >> 8));
  }
  void Put32(uint32_t v) {
    Put16(static_cast<uint16_t>(v));
    Put16(static_cast<uint16_t>(v >> 16));
  }
  void PutBytes(const uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i) Put8(p[i]);
  }
  // A text that does not fit the record is cut, so that its zero byte still does.
  void PutText(const char* text) {
    const size_t room = kSize - length - 1;
    const size_t n = std::min(std::strlen(text), room);
    std::memcpy(bytes + length, text, n);
    length += n;
    bytes[length++] = '\0';
  }
};

// Appends a finished record at the write position. False, after "Out of macro space" and with
// FKiSS switched off, when it does not fit.
bool AppendActionRecord(const ActionRecord& record);

class Scanner;
// Scans a cel or object reference, "#" and a number or a quoted cel name, into the record; from
// level 4 on also a group, "!" and its name, kept as this byte (which begins no file name) and the
// name.
constexpr uint8_t kGroupReference = 0x01;
void ScanReference(Scanner& scan, ArgumentRecord& record);

// Ends the handler being filled, and an if-chain open in it: before every event's handler and
// label's block.
void EndHandler();

// The cels a type-2 reference at `position` of the record names, in CelTable order; the position
// moves past the reference. An empty list has been reported on standard output (unless cel files
// are not shared, when names match nothing without a message).
std::vector<uint16_t> ResolveReference(const ArgumentRecord& record, size_t& position);
// The group a reference at `position` names, or -1 after a message when it names none (or is no
// group); the position moves past it.
int GroupOfReference(const ArgumentRecord& record, size_t& position);

// Appends the action records of one action (row 19-30) to MacroSpace. False when the action was
// not stored; records of it already appended are then still there for the caller to drop.
bool CompileAction(const FkissKeyword& keyword, const ArgumentRecord& record);

// The 16-bit and 32-bit little-endian values at p.
inline uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t ReadU32(const uint8_t* p) { return ReadU16(p) | static_cast<uint32_t>(ReadU16(p + 2)) << 16; }
