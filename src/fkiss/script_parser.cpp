// Reading the ";@" lines of the configuration: keywords, their arguments, and the handlers they
// build in EventTable and MacroSpace.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fkiss/collision_events.h"
#include "fkiss/extended_keywords.h"
#include "fkiss/fkiss.h"
#include "fkiss/fkiss_level.h"
#include "fkiss/handler_run.h"
#include "fkiss/script_compiler.h"
#include "pc98/dos_file.h"
#include "startup/options.h"

namespace {

// A line is read in pieces of at most this many characters.
constexpr int kPieceSize = 255;
constexpr size_t kWordLimit = 127, kNumberLimit = 79, kTextLimit = 127;

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsSeparator(char c) { return IsWhite(c) || c == '(' || c == ')' || c == ',' || c == '"'; }
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-'; }

class Scanner {
 public:
  explicit Scanner(const char* piece) : p_(piece) {}

  void SkipSeparators() {
    while (IsSeparator(*p_)) ++p_;
  }
  // The longest run of letters, in upper case; empty at anything else.
  bool Word(char* word) {
    size_t n = 0;
    for (; IsLetter(*p_); ++p_)
      if (n < kWordLimit) word[n++] = static_cast<char>(std::toupper(static_cast<unsigned char>(*p_)));
    word[n] = '\0';
    return n > 0;
  }
  // The run of digits, "+" and "-", converted as far as it makes a decimal number (12-3 is 12);
  // an empty run is 0.
  long Number() {
    char digits[kNumberLimit + 1];
    size_t n = 0;
    for (; IsNumberChar(*p_); ++p_)
      if (n < kNumberLimit) digits[n++] = *p_;
    digits[n] = '\0';
    numberEmpty_ = n == 0;
    return std::strtol(digits, nullptr, 10);
  }
  // The last number's run was empty: nothing was written there.
  bool NumberEmpty() const { return numberEmpty_; }
  // Up to the next double quote or the end of the piece; the quote stays for the next skip.
  void Text(char* text, size_t limit) {
    size_t n = 0;
    for (; *p_ && *p_ != '"'; ++p_)
      if (n < limit) text[n++] = *p_;
    text[n] = '\0';
  }
  char Peek() const { return *p_; }
  void Step() { ++p_; }
  // Past the item: up to white space, ";" or the end of the piece.
  void SkipItem() {
    while (*p_ && !IsWhite(*p_) && *p_ != ';') ++p_;
  }
  const char* Position() const { return p_; }
  void Back(const char* at) { p_ = at; }

 private:
  const char* p_;
  bool numberEmpty_ = false;
};

// A byte argument: above 254 (or below 0) it is the byte 255, which no alarm, set view or palette
// group has.
uint8_t ByteOf(long value) { return value < 0 || value > 254 ? 255 : static_cast<uint8_t>(value); }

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

void ScanArguments(const FkissKeyword& keyword, Scanner& scan, ArgumentRecord& record) {
  ArgumentWriter out(record);
  char text[kTextLimit + 1];
  for (uint16_t i = 0; i < keyword.argumentCount; ++i) {
    const char* remembered = scan.Position();
    scan.SkipSeparators();
    switch (keyword.argumentTypes[i]) {
      case kArgAlarm:
      case kArgSet:
      case kArgPaletteGroup:
      case kArgVersion: {
        const uint8_t value = ByteOf(scan.Number());
        if (keyword.argumentTypes[i] == kArgAlarm && scan.NumberEmpty()) record.alarmMissing = true;
        if (keyword.argumentTypes[i] == kArgAlarm && value <= kHighestAlarm && value > HighestAlarmNumber) {
          HighestAlarmNumber = value;
        }
        out.Byte(value);
        break;
      }
      case kArgInteger: out.Word(static_cast<uint16_t>(scan.Number())); break;
      case kArgCel:
      case kArgObject:
      case kArgCelList:
        if (scan.Peek() == '#') {
          out.Byte('#');
          scan.Step();
          out.Word(static_cast<uint16_t>(scan.Number()));
        } else {
          scan.Text(text, kNumberLimit);
          out.Text(text);
        }
        break;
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

// Ends the handler being filled. At the very end of MacroSpace the terminator the script's end
// writes serves as this one too.
void EndHandler() {
  if (MacroWritePosition >= MacroSpaceSize - 1) GrowMacroSpace();
  if (MacroWritePosition < MacroSpaceSize - 1) MacroSpace[MacroWritePosition++] = kOpEndOfHandler;
}

void FillSlot(uint32_t slot) {
  if (slot < EventSlotCount) EventTable[slot] = MacroWritePosition;
}

// An event keyword starts a handler at the write position, for every slot its arguments name.
// Alarm, set and palette-group numbers beyond the table's (255, 10 and above) name no slot.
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
      case kArgAlarm:
      case kArgSet:
      case kArgPaletteGroup: {
        const uint8_t value = record.bytes[position++];
        const uint16_t highest = keyword.argumentTypes[i] == kArgAlarm ? kHighestAlarm : kHighestSetOrGroup;
        if (value <= highest) FillSlot(keyword.code + value);
        break;
      }
      case kArgCel:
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

void ReadPiece(const char* piece, bool& eventSeen) {
  Scanner scan(piece + 2);
  char word[kWordLimit + 1];
  for (;;) {
    scan.SkipSeparators();
    if (!scan.Word(word)) return;
    bool event = false;
    if (const FkissKeyword* keyword = FindKeyword(word, event)) {
      ArgumentRecord record;
      ScanArguments(*keyword, scan, record);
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

int FkissReadScript(DosFile* file) {
  if (!MacroSpace || !EventTable) return 0;
  StartCollisionTable();
  ReleaseInitialPositions();
  testsMoves = false;
  bool eventSeen = false;
  char piece[kPieceSize];
  while (DosGets(piece, kPieceSize, file)) {
    if (piece[0] != ';' || piece[1] != '@') continue;
    ReadPiece(piece, eventSeen);
  }
  MacroSpace[MacroWritePosition] = kOpEndOfHandler;
  if (MacroWritePosition < MacroSpaceSize - 1) ++MacroWritePosition;
  if (FkissLevel != kFkissLevel1) {
    FinishCollisionTable();
    if (testsMoves) TakeInitialPositions();
  }
  return 0;
}
