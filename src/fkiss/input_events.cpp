#include "fkiss/input_events.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "base/start_values.h"
#include "fkiss/fkiss_tables.h"
#include "fkiss/fkiss_variables.h"
#include "fkiss/later_opcodes.h"
#include "fkiss/script_compiler.h"
#include "fkiss/script_scanner.h"
#include "input/keyboard.h"
#include "pc98/dos/dos_file.h"
#include "pc98/dos/machine_calls.h"
#include "screen/view_layout.h"
#include "set/set_data.h"
#include "startup/options.h"

namespace {

constexpr uint8_t kNoKey = 0xFF;

// A key name and the PC-98 key codes that hold it down: the main keyboard's key, and for a digit
// also the numeric keypad's, since the viewer takes either as the digit.
struct ScriptKey {
  const char* name;
  uint8_t code, keypad;
};

constexpr ScriptKey kKeys[kScriptKeys] = {
    {"UP", 0x3A, kNoKey},  {"DOWN", 0x3D, kNoKey}, {"LEFT", 0x3B, kNoKey}, {"RIGHT", 0x3C, kNoKey},
    {"SPACE", 0x34, kNoKey}, {"0", 0x0A, 0x4E},    {"1", 0x01, 0x4A},      {"2", 0x02, 0x4B},
    {"3", 0x03, 0x4C},     {"4", 0x04, 0x46},      {"5", 0x05, 0x47},      {"6", 0x06, 0x48},
    {"7", 0x07, 0x42},     {"8", 0x08, 0x43},      {"9", 0x09, 0x44},      {"A", 0x1D, kNoKey},
    {"B", 0x2D, kNoKey},   {"C", 0x2B, kNoKey},    {"D", 0x1F, kNoKey},    {"E", 0x12, kNoKey},
    {"F", 0x20, kNoKey},   {"G", 0x21, kNoKey},    {"H", 0x22, kNoKey},    {"I", 0x17, kNoKey},
    {"J", 0x23, kNoKey},   {"K", 0x24, kNoKey},    {"L", 0x25, kNoKey},    {"M", 0x2F, kNoKey},
    {"N", 0x2E, kNoKey},   {"O", 0x18, kNoKey},    {"P", 0x19, kNoKey},    {"Q", 0x10, kNoKey},
    {"R", 0x13, kNoKey},   {"S", 0x1E, kNoKey},    {"T", 0x14, kNoKey},    {"U", 0x16, kNoKey},
    {"V", 0x2C, kNoKey},   {"W", 0x11, kNoKey},    {"X", 0x2A, kNoKey},    {"Y", 0x15, kNoKey},
    {"Z", 0x29, kNoKey},
};
constexpr int kWordKeys = 5;  // the keys named by a word come first

// The handlers of KEYPRESS and KEYRELEASE by key, 0 for none; and whether each key was down at
// the last look.
uint16_t keyHandlers[2][kScriptKeys];
bool keyDown[kScriptKeys];

// The mouse targets, one after another in the far heap: the event, its handler, whether the
// pointer was in at the last look, the count of cels, then the cels.
constexpr uint32_t kTargetHead = 4;
uint16_t* targets = nullptr;
uint32_t targetWords = 0, targetRoom = 0;

const StartValues kInputStart(FkissStartValues(), keyHandlers, keyDown, targets, targetWords, targetRoom);

bool Held(uint8_t code) { return code != kNoKey && (KeyGroupState(code >> 3) & 1u << (code & 7)) != 0; }
bool KeyHeldNow(int key) { return Held(kKeys[key].code) || Held(kKeys[key].keypad); }

// The key a name names, in any case; -1 for none.
int KeyOfName(const char* name) {
  for (int k = 0; k < kScriptKeys; ++k) {
    const char* n = kKeys[k].name;
    size_t i = 0;
    while (n[i] && std::toupper(static_cast<unsigned char>(name[i])) == n[i]) ++i;
    if (!n[i] && !name[i]) return k;
  }
  return -1;
}

// The next key of a list at `text` and how many characters it takes: the word names first, then a
// letter or a digit alone, in any case; -1 for a character that names none.
int NextListKey(const char* text, size_t& taken) {
  for (int k = 0; k < kWordKeys; ++k) {
    const size_t n = std::strlen(kKeys[k].name);
    size_t i = 0;
    while (i < n && std::toupper(static_cast<unsigned char>(text[i])) == kKeys[k].name[i]) ++i;
    if (i == n) {
      taken = n;
      return k;
    }
  }
  taken = 1;
  const char one[2] = {text[0], '\0'};
  return KeyOfName(one);
}

// The quoted text after the separators skipped from `before`. The separators take the quotes in,
// so that "" would read the text after it: an empty text stops at the second quote.
void QuotedText(Scanner& scan, const char* before, char* text, size_t limit) {
  const std::string_view skipped(before, static_cast<size_t>(scan.Position() - before));
  if (const size_t empty = skipped.find("\"\""); empty != std::string_view::npos) {
    scan.Back(before + empty + 2);
    text[0] = '\0';
    return;
  }
  scan.Text(text, limit);
}

// Room for n more words of targets; the table moves to a larger block when it is full.
bool TargetRoom(uint32_t n) {
  if (targetWords + n <= targetRoom) return true;
  uint32_t room = std::max<uint32_t>(64, targetRoom);
  while (room < targetWords + n) room *= 2;
  uint16_t* larger = FarNew<uint16_t>(room);
  if (!larger) return false;
  std::copy(targets, targets + targetWords, larger);
  FarDelete(targets);
  targets = larger;
  targetRoom = room;
  return true;
}

void AddMouseTarget(uint16_t event, const std::vector<uint16_t>& cels, uint16_t handler) {
  for (uint32_t at = 0; at < targetWords; at += kTargetHead + targets[at + 3]) {
    if (targets[at] == event && std::equal(cels.begin(), cels.end(), targets + at + kTargetHead,
                                           targets + at + kTargetHead + targets[at + 3])) {
      targets[at + 1] = handler;
      return;
    }
  }
  const auto count = static_cast<uint32_t>(std::min<size_t>(cels.size(), UINT16_MAX));
  if (!TargetRoom(kTargetHead + count)) {
    DosPrintf(DosStderr(), "Not enough memory for fkiss\n");
    return;
  }
  uint16_t* t = targets + targetWords;
  t[0] = event;
  t[1] = handler;
  t[2] = 0;
  t[3] = static_cast<uint16_t>(count);
  std::copy(cels.begin(), cels.begin() + count, t + kTargetHead);
  targetWords += kTargetHead + count;
}

// Rectangle by rectangle, as the collision events test: the point lies on a cel shown in the
// current set view.
bool PointerIn(const uint16_t* target, int32_t x, int32_t y) {
  for (uint16_t i = 0; i < target[3]; ++i) {
    const CelRecord& cel = CelTable[target[kTargetHead + i]];
    if (!(cel.setMask >> CurrentSet & 1)) continue;
    const ObjectRecord& o = ObjectTable[cel.objectIndex];
    const int32_t left = o.x[CurrentSet] + cel.xOffset, top = o.y[CurrentSet] + cel.yOffset;
    if (x >= left && x < left + cel.width && y >= top && y < top + cel.height) return true;
  }
  return false;
}

// The keys with a handler are read at each look; a key held down gives one KEYPRESS however long
// it is held. Every key is read before a handler runs, so that the handlers all follow one look.
void RaiseKeyEvents() {
  std::vector<std::pair<uint16_t, uint16_t>> due;
  for (int k = 0; k < kScriptKeys; ++k) {
    if (!keyHandlers[0][k] && !keyHandlers[1][k]) continue;
    const bool down = KeyHeldNow(k);
    if (down == keyDown[k]) continue;
    keyDown[k] = down;
    if (keyHandlers[down ? 0 : 1][k]) due.emplace_back(down ? kEventKeyPress : kEventKeyRelease, k);
  }
  for (const auto& [event, key] : due) FkissRaise(event, key);
}

void RaiseMouseEvents(int32_t x, int32_t y) {
  std::vector<std::pair<uint16_t, uint16_t>> due;
  uint16_t number = 0;
  for (uint32_t at = 0; at < targetWords; at += kTargetHead + targets[at + 3], ++number) {
    uint16_t* t = targets + at;
    const bool in = PointerIn(t, x, y);
    if (in == (t[2] != 0)) continue;
    t[2] = in;
    if ((t[0] == kEventMouseIn) == in) due.emplace_back(t[0], number);
  }
  for (const auto& [event, target] : due) FkissRaise(event, target);
}

}  // namespace

void StartInputTables() {
  ReleaseInputTables();
  std::fill(&keyHandlers[0][0], &keyHandlers[0][0] + 2 * kScriptKeys, uint16_t{0});
  std::fill(std::begin(keyDown), std::end(keyDown), false);
}

void ReleaseInputTables() {
  FarDelete(targets);
  targets = nullptr;
  targetWords = targetRoom = 0;
}

void DefineInputEvent(uint8_t opcode, Scanner& scan) {
  EndHandler();
  const char* before = scan.Position();
  scan.SkipSeparators();
  if (opcode == kOpKeyPress || opcode == kOpKeyRelease) {
    char name[kTextLimit + 1];
    QuotedText(scan, before, name, kTextLimit);
    const int key = KeyOfName(name);
    if (key < 0) {
      DosPrintf(DosStdout(), "\aUnknown key \"%s\"\n", name);
      return;
    }
    keyHandlers[opcode == kOpKeyPress ? 0 : 1][key] = MacroWritePosition;
    return;
  }
  ArgumentRecord record;
  ScanReference(scan, record);
  size_t position = 0;
  const std::vector<uint16_t> cels = ResolveReference(record, position);
  if (!cels.empty()) AddMouseTarget(opcode == kOpMouseIn ? kEventMouseIn : kEventMouseOut, cels, MacroWritePosition);
}

void ScanKeyList(Scanner& scan, const char* before, ArgumentRecord& record) {
  char text[kTextLimit + 1];
  QuotedText(scan, before, text, kTextLimit);
  const size_t countAt = record.length;
  if (countAt >= ArgumentRecord::kSize) return;
  record.bytes[record.length++] = 0;
  for (size_t at = 0, taken = 0; text[at]; at += taken) {
    // Text that names no key is passed over, as the key names may be written with separators.
    const int key = NextListKey(text + at, taken);
    if (key < 0) continue;
    if (record.bytes[countAt] == kKeyListLimit) {
      DosPrintf(DosStdout(), "\aToo many keys (max=%d)\n", kKeyListLimit);
      return;
    }
    ++record.bytes[countAt];
    record.bytes[record.length++] = static_cast<uint8_t>(key);
  }
}

bool InputHandlerAt(uint16_t event, uint16_t argument, uint32_t& at) {
  if (event == kEventKeyPress || event == kEventKeyRelease) {
    if (argument >= kScriptKeys) return false;
    at = keyHandlers[event == kEventKeyPress ? 0 : 1][argument];
    return at != 0;
  }
  uint16_t number = 0;
  for (uint32_t t = 0; t < targetWords; t += kTargetHead + targets[t + 3], ++number) {
    if (number == argument) {
      at = targets[t + 1];
      return targets[t] == event;
    }
  }
  return false;
}

void FkissServiceInput(int16_t mx, int16_t my) {
  if (!(ViewerFlags & kFlagFkissActive) || !EventTable) return;
  RaiseKeyEvents();
  RaiseMouseEvents(int32_t{mx} + ScrollOriginX, int32_t{my} + ScrollOriginY);
}

uint32_t ExecuteInputAction(uint32_t at, HandlerRun&) {
  const uint8_t* op = MacroSpace + at;
  if (op[0] != kOpLetKey && op[0] != kOpLetKeyMap) return 0;
  const uint8_t* list = op + 1 + kVariableOperandSize;
  int32_t value = 0;
  for (uint8_t i = 0; i < list[0]; ++i) {
    if (!KeyHeldNow(list[1 + i])) continue;
    // letkey: the place in the list (from 1) of the first key held, 0 when none is. letkeymap:
    // bit i for the list's key i, so that the 32nd key is the sign bit.
    if (op[0] == kOpLetKey) {
      value = i + 1;
      break;
    }
    value = static_cast<int32_t>(static_cast<uint32_t>(value) | 1u << i);
  }
  VariableOf(op + 1) = value;
  return at + 1 + kVariableOperandSize + 1 + list[0];
}
