// Compiling one action into MacroSpace: an action record per cel its reference names.
#include <algorithm>
#include <cstring>

#include "fkiss/fkiss_variables.h"
#include "fkiss/handler_run.h"
#include "fkiss/later_opcodes.h"
#include "fkiss/object_operand.h"
#include "fkiss/script_compiler.h"
#include "pc98/dos/dos_file.h"
#include "set/set_data.h"
#include "startup/options.h"

namespace {

// Room in a record for the cels of a list, with an alarm and a duration after them: as numbers,
// or as value operands from level 3 on.
constexpr size_t kCelListLimit = (ActionRecord::kSize - 6) / 2;
constexpr size_t kValuedCelListLimit = (ActionRecord::kSize - 2 - 1 - 2 * kValueOperandSize) / 2;

void TooMuchTimer() { DosPrintf(DosStderr(), "\aToo much timer (max=%d)\n", HighestAlarm() + 1); }

}  // namespace

bool AppendActionRecord(const ActionRecord& record) {
  // The last byte of MacroSpace is kept for the terminator that ends the script, so that however
  // full the actions make it, every handler still ends.
  if (uint32_t{MacroWritePosition} + record.length >= MacroSpaceSize - 1u &&
      (!GrowMacroSpace() || uint32_t{MacroWritePosition} + record.length >= MacroSpaceSize - 1u)) {
    DosPrintf(DosStderr(), "\aOut of macro space\n");
    ViewerFlags &= static_cast<uint16_t>(~kFlagFkissActive);
    return false;
  }
  std::memcpy(MacroSpace + MacroWritePosition, record.bytes, record.length);
  MacroWritePosition = static_cast<uint16_t>(MacroWritePosition + record.length);
  return true;
}

namespace {

// A number argument that is a value operand: copied as it is. An alarm written as a number is
// checked now, as the earlier levels check it; one held in a variable when the action runs.
bool CompileValue(uint16_t type, const ArgumentRecord& args, size_t& position, ActionRecord& record) {
  const uint8_t* operand = args.bytes + position;
  if (type == kArgAlarm && operand[0] == kValueNumber) {
    const int32_t alarm = ValueOf(operand);
    if (alarm < 0 || alarm > HighestAlarm()) {
      TooMuchTimer();
      return false;
    }
    if (alarm > HighestAlarmNumber) HighestAlarmNumber = static_cast<uint16_t>(alarm);
  }
  record.PutBytes(operand, kValueOperandSize);
  position += kValueOperandSize;
  return true;
}

// Compiles the arguments from `argument` on into a copy of the record built so far; `cel` is the
// cel of the last type-2 argument, whose mask a type-9 argument stores.
bool CompileFrom(const FkissKeyword& keyword, const ArgumentRecord& args, uint16_t argument, size_t position,
                 ActionRecord record, uint16_t cel) {
  const bool valued = record.bytes[0] == kOpValued;
  for (; argument < keyword.argumentCount; ++argument) {
    if (valued && IsNumberArgument(keyword.argumentTypes[argument])) {
      if (!CompileValue(keyword.argumentTypes[argument], args, position, record)) return false;
      continue;
    }
    switch (keyword.argumentTypes[argument]) {
      case kArgAlarm:
        if (AlarmAt(args.bytes + position) > HighestAlarm()) {
          TooMuchTimer();
          return false;
        }
        record.PutBytes(args.bytes + position, AlarmOperandSize());
        position += AlarmOperandSize();
        break;
      case kArgSet:
      case kArgPaletteGroup: record.Put8(args.bytes[position++]); break;
      case kArgInteger:
        record.Put16(ReadU16(args.bytes + position));
        position += 2;
        break;
      case kArgText:
      case kArgSoundName: {
        const char* text = reinterpret_cast<const char*>(args.bytes + position);
        record.PutText(text);
        position += std::strlen(text) + 1;
        break;
      }
      case kArgObject: {
        if (valued) {
          if (!CompileObject(args, argument, position, record)) return false;
          break;
        }
        const std::vector<uint16_t> cels = ResolveReference(args, position);
        if (cels.empty()) return false;
        record.Put16(CelTable[cels.front()].objectIndex);
        break;
      }
      case kArgInitialMask: record.Put16(CelTable[cel].setMask); break;
      case kArgCelList: {
        const std::vector<uint16_t> cels = ResolveReference(args, position);
        if (cels.empty()) return false;
        // All the cels in one record, as the action tests them together; a record holds 61 with
        // an alarm and a duration after them, which only a name shared by more cels exceeds.
        const size_t count = std::min<size_t>(cels.size(), valued ? kValuedCelListLimit : kCelListLimit);
        record.Put8(static_cast<uint8_t>(count));
        for (size_t i = 0; i < count; ++i) record.Put16(cels[i]);
        break;
      }
      case kArgCel: {
        const std::vector<uint16_t> cels = ResolveReference(args, position);
        if (cels.empty()) return false;
        // One record per cel, each finished with the rest of the arguments for that cel.
        for (uint16_t c : cels) {
          ActionRecord copy = record;
          copy.Put16(c);
          if (!CompileFrom(keyword, args, static_cast<uint16_t>(argument + 1), position, copy, c)) return false;
        }
        return true;
      }
      default: return false;
    }
  }
  return AppendActionRecord(record);
}

}  // namespace

bool CompileAction(const FkissKeyword& keyword, const ArgumentRecord& args) {
  if (args.bad) return false;
  // The conditional timers' one-argument form opens a block in a later level's scripts; written
  // without its alarm it is no timer, and is passed over like a word this level does not know.
  if (keyword.code >= kOpIfFixed && keyword.code <= kOpIfNotMoved && args.alarmMissing) return false;
  ActionRecord record;
  if (TakesValues(keyword)) record.Put8(kOpValued);
  record.Put8(static_cast<uint8_t>(keyword.code));
  return CompileFrom(keyword, args, 0, 0, record, 0);
}
