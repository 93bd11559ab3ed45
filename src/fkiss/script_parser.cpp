// Reading the ";@" lines of the configuration: keywords, their arguments, and the handlers they
// build in EventTable and MacroSpace.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "base/start_values.h"
#include "fkiss/attachment.h"
#include "fkiss/cel_groups.h"
#include "fkiss/collision_events.h"
#include "fkiss/extended_keywords.h"
#include "fkiss/fkiss.h"
#include "fkiss/fkiss_level.h"
#include "fkiss/fkiss_variables.h"
#include "fkiss/flow_control.h"
#include "fkiss/handler_run.h"
#include "fkiss/later_words.h"
#include "fkiss/level_gate.h"
#include "fkiss/object_operand.h"
#include "fkiss/restriction.h"
#include "fkiss/script_compiler.h"
#include "fkiss/set_hints.h"
#include "pc98/dos/dos_file.h"
#include "fkiss/script_scanner.h"
#include "startup/options.h"

namespace {

// A line is read in pieces of at most this many characters.
constexpr int kPieceSize = 255;

// A byte argument: above 254 (or below 0) it is the byte 255, which no alarm, set view or palette
// group has.
uint8_t ByteOf(long value) { return value < 0 || value > 254 ? 255 : static_cast<uint8_t>(value); }

// An alarm number as the level's records hold it: one byte at level 1, 16 bits above it, where a
// number beyond the alarms is 0xFFFF.
uint16_t AlarmOf(long value) {
  if (FkissLevel == kFkissLevel1) return ByteOf(value);
  return value < 0 || value > kHighestLaterAlarm ? 0xFFFF : static_cast<uint16_t>(value);
}

class ArgumentWriter {
 public:
  explicit ArgumentWriter(ArgumentRecord& record) : r_(record) {}
  void Byte(uint8_t v) {
    if (r_.length < ArgumentRecord::kSize) r_.bytes[r_.length++] = v;
  }
  void Word(uint16_t v) {
    Byte(static_cast<uint8_t>(v));
    Byte(static_cast<uint8_t>(v >> 8));
  }
  // A text longer than the record's room is cut there, its zero byte kept.
  void Text(const char* text) {
    const size_t room = ArgumentRecord::kSize - r_.length;
    if (room == 0) return;
    const size_t n = std::min(std::strlen(text), room - 1);
    std::memcpy(r_.bytes + r_.length, text, n);
    r_.length += n;
    r_.bytes[r_.length++] = '\0';
  }

 private:
  ArgumentRecord& r_;
};

}  // namespace

void ScanReference(Scanner& scan, ArgumentRecord& record) {
  ArgumentWriter out(record);
  if (scan.Peek() == '#') {
    out.Byte('#');
    scan.Step();
    out.Word(static_cast<uint16_t>(scan.Number()));
  } else if (FkissLevelFour() && scan.Peek() == '!' && scan.Position()[-1] != '"') {
    // A group, written bare; a quoted name that begins with "!" stays a cel file's.
    char name[kGroupNameLimit + 1];
    scan.Step();
    scan.Name(name, kGroupNameLimit);
    out.Byte(kGroupReference);
    out.Text(name);
  } else {
    char text[kNumberLimit + 1];
    scan.Text(text, kNumberLimit);
    out.Text(text);
  }
}

namespace {

void ScanArguments(const FkissKeyword& keyword, bool action, Scanner& scan, ArgumentRecord& record) {
  ArgumentWriter out(record);
  char text[kTextLimit + 1];
  const bool valued = action && TakesValues(keyword);
  for (uint16_t i = 0; i < keyword.argumentCount; ++i) {
    const char* remembered = scan.Position();
    scan.SkipSeparators();
    if (valued && IsNumberArgument(keyword.argumentTypes[i])) {
      ScanValue(scan, record);
      continue;
    }
    switch (keyword.argumentTypes[i]) {
      case kArgAlarm: {
        const uint16_t alarm = AlarmOf(scan.Number());
        if (scan.NumberEmpty()) record.alarmMissing = true;
        if (alarm <= HighestAlarm() && alarm > HighestAlarmNumber) HighestAlarmNumber = alarm;
        if (AlarmOperandSize() == 1) {
          out.Byte(static_cast<uint8_t>(alarm));
        } else {
          out.Word(alarm);
        }
        break;
      }
      case kArgSet:
      case kArgPaletteGroup:
      case kArgVersion: out.Byte(ByteOf(scan.Number())); break;
      case kArgInteger: out.Word(static_cast<uint16_t>(scan.Number())); break;
      case kArgObject:
        if (valued) {
          ScanObject(scan, remembered, i, record);
          break;
        }
        [[fallthrough]];
      case kArgCel:
      case kArgCelList: ScanReference(scan, record); break;
      case kArgText:
      case kArgSoundName: {
        // The separators take the quotes in, so that "" would read the text after it. The words
        // of the later levels see an empty text there (music("") stops the music); level 1 keeps
        // its reading.
        const std::string_view skipped(remembered, static_cast<size_t>(scan.Position() - remembered));
        const size_t empty = skipped.find("\"\"");
        if (keyword.code >= kOpMoveByX && keyword.code <= kOpIfNotMoved && empty != std::string_view::npos) {
          scan.Back(remembered + empty + 2);
          out.Text("");
          break;
        }
        scan.Text(text, kTextLimit);
        out.Text(text);
        break;
      }
      case kArgInitialMask: scan.Back(remembered); break;
      default: break;
    }
  }
}

void FillSlot(uint32_t slot) {
  if (slot < EventSlotCount) EventTable[slot] = MacroWritePosition;
}

// An event keyword starts a handler at the write position, for every slot its arguments name.
// Alarm, set and palette-group numbers beyond the level's (255 or 512, 10 and above) name no slot.
// Above level 1 the two-target collision events also keep their handler for the pair of targets
// (collision_events.h); `version` keeps it by its code.
void RegisterEvent(const FkissKeyword& keyword, const ArgumentRecord& record) {
  EndHandler();
  if (keyword.argumentCount == 0) {
    FillSlot(keyword.code);
    return;
  }
  std::vector<uint16_t> targets[2];
  size_t position = 0;
  for (uint16_t i = 0; i < keyword.argumentCount; ++i) {
    switch (keyword.argumentTypes[i]) {
      case kArgVersion: {
        const uint8_t code = record.bytes[position++];
        if (code < kVersionSlots) VersionHandlers[code] = MacroWritePosition;
        break;
      }
      case kArgAlarm: {
        const uint16_t alarm = AlarmAt(record.bytes + position);
        position += AlarmOperandSize();
        if (alarm <= kHighestAlarm) {
          FillSlot(keyword.code + alarm);
        } else if (alarm <= HighestAlarm()) {
          LaterAlarmHandlers[alarm - kHighestAlarm - 1] = MacroWritePosition;
        }
        break;
      }
      case kArgSet:
      case kArgPaletteGroup: {
        const uint8_t value = record.bytes[position++];
        if (value <= kHighestSetOrGroup) FillSlot(keyword.code + value);
        break;
      }
      case kArgCel:
        if (record.bytes[position] == kGroupReference && IsGroupEvent(keyword.code)) {
          SetGroupHandler(keyword.code, GroupOfReference(record, position), MacroWritePosition);
          break;
        }
        targets[i & 1] = ResolveReference(record, position);
        // The per-cel slots exist for level 1's codes only.
        if (keyword.code <= kEventOut) {
          for (uint16_t cel : targets[i & 1]) FillSlot(CelEventSlot(keyword.code, cel));
        }
        break;
      default: break;
    }
  }
  if (FkissLevel != kFkissLevel1 && IsCollisionEvent(keyword.code)) {
    AddCollisionHandler(keyword.code, targets[0], targets[1], MacroWritePosition);
  }
}

// The script asks where objects were put (ifmoved, ifnotmoved): their first places are kept.
bool testsMoves = false;
const StartValues kParserStart(FkissStartValues(), testsMoves);

void ReadPiece(const char* piece, bool& eventSeen) {
  Scanner scan(piece + 2);
  char word[kWordLimit + 1];
  for (;;) {
    scan.SkipSeparators();
    if (!scan.Word(word)) return;
    bool event = false;
    const FkissKeyword* keyword = nullptr;
    if (FkissLevelThree() && ReadLaterWord(word, scan, eventSeen)) {
      // The block form of ifmoved and ifnotmoved, and letinitx and letinity, ask for the first
      // places too.
      testsMoves |= std::strstr(word, "MOVED") != nullptr || std::strncmp(word, "LETINIT", 7) == 0;
    } else if ((keyword = FindKeyword(word, event))) {
      ArgumentRecord record;
      ScanArguments(*keyword, !event, scan, record);
      if (event) {
        RegisterEvent(*keyword, record);
        eventSeen = true;
      } else if (eventSeen) {
        const uint16_t before = MacroWritePosition;
        if (!CompileAction(*keyword, record)) {
          MacroWritePosition = before;
        } else if (keyword->code == kOpIfMoved || keyword->code == kOpIfNotMoved) {
          testsMoves = true;
        }
      }
    }
    scan.SkipItem();
  }
}

}  // namespace

// At the very end of MacroSpace the terminator the script's end writes serves as this one too.
void EndHandler() {
  CloseIf();
  if (MacroWritePosition >= MacroSpaceSize - 1) GrowMacroSpace();
  if (MacroWritePosition < MacroSpaceSize - 1) MacroSpace[MacroWritePosition++] = kOpEndOfHandler;
}

int FkissReadScript(DosFile* file) {
  if (!MacroSpace || !EventTable) return 0;
  StartCollisionTable();
  ReleaseInitialPositions();
  ReleaseAttachments();
  ReleaseRestrictions();
  ResetSetHints();
  testsMoves = false;
  bool eventSeen = false;
  char piece[kPieceSize];
  while (DosGets(piece, kPieceSize, file)) {
    if (std::strncmp(piece, ";HINT", 5) == 0) {
      ReadSetHint(piece);
      continue;
    }
    if (piece[0] != ';' || piece[1] != '@') continue;
    ReadPiece(piece, eventSeen);
  }
  CloseIf();
  MacroSpace[MacroWritePosition] = kOpEndOfHandler;
  if (MacroWritePosition < MacroSpaceSize - 1) ++MacroWritePosition;
  FinishCelGroups();
  if (FkissLevel != kFkissLevel1) {
    FinishCollisionTable();
    if (testsMoves) TakeInitialPositions();
  }
  return 0;
}
