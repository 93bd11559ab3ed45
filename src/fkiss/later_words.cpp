// The keyword table of levels 3 and 4 and the compiling of their words into MacroSpace.
#include "fkiss/later_words.h"

#include <algorithm>
#include <cstring>

#include "fkiss/attachment.h"
#include "fkiss/cel_groups.h"
#include "fkiss/fkiss.h"
#include "fkiss/fkiss_tables.h"
#include "fkiss/fkiss_variables.h"
#include "fkiss/flow_control.h"
#include "fkiss/input_events.h"
#include "fkiss/later_opcodes.h"
#include "fkiss/level_gate.h"
#include "fkiss/object_map.h"
#include "fkiss/object_operand.h"
#include "fkiss/place_actions.h"
#include "fkiss/restriction.h"
#include "fkiss/script_compiler.h"
#include "fkiss/script_scanner.h"
#include "base/start_values.h"
#include "set/set_data.h"

uint32_t OverflowHandler = 0;

namespace {

const StartValues kLaterWordsStart(FkissStartValues(), OverflowHandler);

// How a word is compiled: an action of its arguments, or one of the words that build if-chains and
// handlers.
enum class Form : uint8_t {
  kAction, kObjectMap, kIf, kElseIf, kStateIf, kElse, kEndIf, kLabel, kOverflow, kNotFollowed, kInputEvent, kDetached, kNever
};

// Argument letters: V a value (number or variable), D a variable that receives a value, L a label,
// O an object, M the cels of a reference or (level 4) those of the object a variable holds, K a
// quoted list of key names, T an object or (level 4) a variable holding its number, G a group; W a
// value that may be left out, then 1.
struct LaterWord {
  const char* name;
  uint8_t opcode;
  uint8_t level;
  Form form;
  const char* arguments;
};

constexpr LaterWord kLaterWords[] = {
    {"LET", kOpLet, kFkissLevel3, Form::kAction, "DV"},
    {"ADD", kOpAdd, kFkissLevel3, Form::kAction, "DVV"},
    {"SUB", kOpSub, kFkissLevel3, Form::kAction, "DVV"},
    {"MUL", kOpMul, kFkissLevel3, Form::kAction, "DVV"},
    {"DIV", kOpDiv, kFkissLevel3, Form::kAction, "DVV"},
    {"MOD", kOpMod, kFkissLevel3, Form::kAction, "DVV"},
    {"RANDOM", kOpRandom, kFkissLevel3, Form::kAction, "DVV"},
    {"GOTO", kOpGoto, kFkissLevel3, Form::kAction, "L"},
    {"GOSUB", kOpGosub, kFkissLevel3, Form::kAction, "L"},
    {"GOTORANDOM", kOpGotoRandom, kFkissLevel3, Form::kAction, "VLL"},
    {"GOSUBRANDOM", kOpGosubRandom, kFkissLevel3, Form::kAction, "VLL"},
    {"REPEAT", kOpRepeat, kFkissLevel3, Form::kAction, "LV"},
    {"EXITLOOP", kOpExitLoop, kFkissLevel3, Form::kAction, ""},
    {"EXITEVENT", kOpExitEvent, kFkissLevel3, Form::kAction, ""},
    {"IFEQUAL", kOpIfEqual, kFkissLevel3, Form::kIf, "VV"},
    {"IFNOTEQUAL", kOpIfNotEqual, kFkissLevel3, Form::kIf, "VV"},
    {"IFLESSTHAN", kOpIfLessThan, kFkissLevel3, Form::kIf, "VV"},
    {"IFGREATERTHAN", kOpIfGreaterThan, kFkissLevel3, Form::kIf, "VV"},
    {"ELSEIFEQUAL", kOpIfEqual, kFkissLevel4, Form::kElseIf, "VV"},
    {"ELSEIFNOTEQUAL", kOpIfNotEqual, kFkissLevel4, Form::kElseIf, "VV"},
    {"ELSEIFLESSTHAN", kOpIfLessThan, kFkissLevel4, Form::kElseIf, "VV"},
    {"ELSEIFGREATERTHAN", kOpIfGreaterThan, kFkissLevel4, Form::kElseIf, "VV"},
    {"IFMAPPED", kOpIfMappedBlock, kFkissLevel3, Form::kStateIf, "M"},
    {"IFNOTMAPPED", kOpIfNotMappedBlock, kFkissLevel3, Form::kStateIf, "M"},
    {"IFFIXED", kOpIfFixedBlock, kFkissLevel3, Form::kStateIf, "T"},
    {"IFNOTFIXED", kOpIfNotFixedBlock, kFkissLevel3, Form::kStateIf, "T"},
    {"IFMOVED", kOpIfMovedBlock, kFkissLevel3, Form::kStateIf, "T"},
    {"IFNOTMOVED", kOpIfNotMovedBlock, kFkissLevel3, Form::kStateIf, "T"},
    {"ELSE", 0, kFkissLevel3, Form::kElse, ""},
    {"ENDIF", 0, kFkissLevel3, Form::kEndIf, ""},
    {"LABEL", 0, kFkissLevel3, Form::kLabel, ""},
    {"OVERFLOW", 0, kFkissLevel3, Form::kOverflow, ""},
    {"LETOBJECTX", kOpLetObjectX, kFkissLevel3, Form::kAction, "DT"},
    {"LETOBJECTY", kOpLetObjectY, kFkissLevel3, Form::kAction, "DT"},
    {"LETMOUSEX", kOpLetMouseX, kFkissLevel3, Form::kAction, "D"},
    {"LETMOUSEY", kOpLetMouseY, kFkissLevel3, Form::kAction, "D"},
    {"LETSET", kOpLetSet, kFkissLevel3, Form::kAction, "D"},
    {"LETPAL", kOpLetPal, kFkissLevel3, Form::kAction, "D"},
    {"LETFIX", kOpLetFix, kFkissLevel3, Form::kAction, "DT"},
    {"LETMAPPED", kOpLetMapped, kFkissLevel3, Form::kAction, "DM"},
    {"LETTIMER", kOpLetTimer, kFkissLevel3, Form::kAction, "DV"},
    {"MOVETO", kOpMoveTo, kFkissLevel3, Form::kAction, "TVV"},
    {"MOVETORAND", kOpMoveToRand, kFkissLevel3, Form::kAction, "T"},
    // Small reads and moves; the window's words, which a full-screen viewer does not follow.
    {"LETINITX", kOpLetInitX, kFkissLevel3, Form::kAction, "DT"},
    {"LETINITY", kOpLetInitY, kFkissLevel3, Form::kAction, "DT"},
    {"LETCATCH", kOpLetCatch, kFkissLevel3, Form::kAction, "D"},
    {"MOVERANDX", kOpMoveRandX, kFkissLevel3, Form::kAction, "TVV"},
    {"MOVERANDY", kOpMoveRandY, kFkissLevel3, Form::kAction, "TVV"},
    {"LETWIDTH", kOpLetWidth, kFkissLevel4, Form::kAction, "DT"},
    {"LETHEIGHT", kOpLetHeight, kFkissLevel4, Form::kAction, "DT"},
    {"WINDOWSIZE", 0, kFkissLevel4, Form::kNotFollowed, "VV"},
    {"VIEWPORT", 0, kFkissLevel4, Form::kNotFollowed, "VV"},
    // Keys and mouse.
    {"KEYPRESS", kOpKeyPress, kFkissLevel4, Form::kInputEvent, ""},
    {"KEYRELEASE", kOpKeyRelease, kFkissLevel4, Form::kInputEvent, ""},
    {"MOUSEIN", kOpMouseIn, kFkissLevel4, Form::kInputEvent, ""},
    {"MOUSEOUT", kOpMouseOut, kFkissLevel4, Form::kInputEvent, ""},
    {"LETKEY", kOpLetKey, kFkissLevel4, Form::kAction, "DK"},
    {"LETKEYMAP", kOpLetKeyMap, kFkissLevel4, Form::kAction, "DK"},
    // Attachment. `never` is an event that is never raised, a place to park actions; it has no
    // level of its own and is known with the set-wide handler of level 3, overflow, so that parked
    // actions are kept out of the handler before them wherever the later words are known.
    {"ATTACH", kOpAttach, kFkissLevel4, Form::kAction, "TT"},
    {"GLUE", kOpGlue, kFkissLevel4, Form::kAction, "TT"},
    {"DETACH", kOpDetach, kFkissLevel4, Form::kAction, "T"},
    {"LETCHILD", kOpLetChild, kFkissLevel4, Form::kAction, "DT"},
    {"LETPARENT", kOpLetParent, kFkissLevel4, Form::kAction, "DT"},
    {"LETSIBLING", kOpLetSibling, kFkissLevel4, Form::kAction, "DT"},
    {"DETACHED", 0, kFkissLevel4, Form::kDetached, "O"},
    {"NEVER", 0, kFkissLevel3, Form::kNever, ""},
    // Cel groups and their frames, ghosts and translucency.
    {"SETFRAME", kOpSetFrame, kFkissLevel4, Form::kAction, "GV"},
    {"LETFRAME", kOpLetFrame, kFkissLevel4, Form::kAction, "DG"},
    {"GHOST", kOpGhost, kFkissLevel3, Form::kAction, "MW"},
    {"TRANSPARENT", kOpTransparent, kFkissLevel3, Form::kAction, "MV"},
    {"LETTRANSPARENT", kOpLetTransparent, kFkissLevel3, Form::kAction, "DM"},
    {"SETKCF", kOpSetKcf, kFkissLevel4, Form::kAction, "MV"},
    {"LETKCF", kOpLetKcf, kFkissLevel4, Form::kAction, "DM"},
    {"LETINSIDE", kOpLetInside, kFkissLevel3, Form::kAction, "DMM"},
    {"LETCOLLIDE", kOpLetCollide, kFkissLevel3, Form::kAction, "DMM"},
    // Restrictions.
    {"RESTRICTX", kOpRestrictX, kFkissLevel4, Form::kAction, "TVV"},
    {"RESTRICTY", kOpRestrictY, kFkissLevel4, Form::kAction, "TVV"},
    // The map words with a variable for the object; with a cel, an object or a group they are the
    // earlier levels' words.
    {"MAP", kOpMapObject, kFkissLevel4, Form::kObjectMap, "M"},
    {"UNMAP", kOpUnmapObject, kFkissLevel4, Form::kObjectMap, "M"},
    {"ALTMAP", kOpAltMapObject, kFkissLevel4, Form::kObjectMap, "M"},
};

const LaterWord* FindLaterWord(const char* word) {
  for (const LaterWord& w : kLaterWords)
    if (w.level <= FkissLevel && std::strcmp(w.name, word) == 0) return &w;
  return nullptr;
}

// The state tests are the conditional timers when written with an alarm and a duration, and open
// an if-chain when written with their target alone.
bool OneArgument(const char* rest) {
  while (IsWhite(*rest) || *rest == '"') ++rest;
  return *rest == ')';
}

// ghost(#3) ghosts: a set that means to un-ghost has no reason to write the word without its 0.
void ScanValueOrOne(Scanner& scan, ArgumentRecord& record) {
  if (!OneArgument(scan.Position())) {
    scan.SkipSeparators();
    ScanValue(scan, record);
    return;
  }
  if (record.length + kValueOperandSize > ArgumentRecord::kSize) {
    record.bad = true;
    return;
  }
  const uint8_t one[kValueOperandSize] = {kValueNumber, 1, 0, 0, 0};
  std::memcpy(record.bytes + record.length, one, kValueOperandSize);
  record.length += kValueOperandSize;
}

void ScanArguments(const LaterWord& word, Scanner& scan, ArgumentRecord& record) {
  for (const char* a = word.arguments; *a; ++a) {
    if (*a == 'W') {
      ScanValueOrOne(scan, record);
      continue;
    }
    const char* before = scan.Position();
    scan.SkipSeparators();
    switch (*a) {
      case 'V': ScanValue(scan, record); break;
      case 'D': ScanVariable(scan, record); break;
      case 'L': ScanLabel(scan, record); break;
      case 'K': ScanKeyList(scan, before, record); break;
      case 'T':
      case 'M': ScanObject(scan, before, static_cast<int>(a - word.arguments), record); break;
      default: ScanReference(scan, record); break;
    }
  }
}

// The bytes the operands of these letters take after a list of cels; a further list, at least one.
size_t OperandBytes(const char* letters) {
  size_t n = 0;
  for (; *letters; ++letters) {
    switch (*letters) {
      case 'V':
      case 'W': n += kValueOperandSize; break;
      case 'L': n += kLabelOperandSize; break;
      case 'M': n += 1 + kObjectOperandSize; break;
      default: n += 2; break;
    }
  }
  return n;
}

// The operands of a word's record: each as scanned, an object reference as the object's index and a
// cel reference as the count of its cels and their indices. False when a reference names nothing.
bool CompileOperands(const LaterWord& word, const ArgumentRecord& args, ActionRecord& record) {
  if (args.bad) return false;
  size_t at = 0;
  for (const char* a = word.arguments; *a; ++a) {
    switch (*a) {
      case 'G': {
        const int group = GroupOfReference(args, at);
        if (group < 0) return false;
        record.Put16(static_cast<uint16_t>(group));
        break;
      }
      case 'V':
      case 'W':
        record.PutBytes(args.bytes + at, kValueOperandSize);
        at += kValueOperandSize;
        break;
      case 'D':
        record.PutBytes(args.bytes + at, kVariableOperandSize);
        at += kVariableOperandSize;
        break;
      case 'L':
        record.PutBytes(args.bytes + at, kLabelOperandSize);
        at += kLabelOperandSize;
        break;
      case 'K': {
        const size_t n = 1u + args.bytes[at];
        record.PutBytes(args.bytes + at, n);
        at += n;
        break;
      }
      case 'T':
        if (!CompileObject(args, static_cast<int>(a - word.arguments), at, record)) return false;
        break;
      case 'O': {
        const std::vector<uint16_t> cels = ResolveReference(args, at);
        if (cels.empty()) return false;
        record.Put16(CelTable[cels.front()].objectIndex);
        break;
      }
      case 'M':
        // From level 4 on the cels of the object a variable holds: a count of 0, then the object.
        if (args.objectVariables >> (a - word.arguments) & 1) {
          record.Put8(0);
          CompileObject(args, static_cast<int>(a - word.arguments), at, record);
          break;
        }
        [[fallthrough]];
      default: {
        const std::vector<uint16_t> cels = ResolveReference(args, at);
        // A record has room for the cels of any object a set is likely to hold, with the operands
        // after them; more are not kept.
        const size_t room = ActionRecord::kSize - record.length - 1 - OperandBytes(a + 1);
        const size_t kept = std::min(cels.size(), room / 2);
        if (kept == 0) return false;
        record.Put8(static_cast<uint8_t>(kept));
        for (size_t i = 0; i < kept; ++i) record.Put16(cels[i]);
        break;
      }
    }
  }
  return true;
}

bool CompileLaterAction(const LaterWord& word, const ArgumentRecord& args) {
  ActionRecord record;
  record.Put8(word.opcode);
  return CompileOperands(word, args, record) && AppendActionRecord(record);
}

bool CompileTest(const LaterWord& word, const ArgumentRecord& args, bool elseBranch) {
  ActionRecord operands;
  return CompileOperands(word, args, operands) && CompileIf(word.opcode, operands.bytes, operands.length, elseBranch);
}

// detached(#obj): a handler, at the write position, for each object the reference's cels belong to.
// One that names nothing still ends the handler before it, so that its actions run nowhere.
void RegisterDetached(const ArgumentRecord& args) {
  EndHandler();
  size_t at = 0;
  if (args.bad) return;
  for (uint16_t cel : ResolveReference(args, at)) SetDetachedHandler(CelTable[cel].objectIndex, MacroWritePosition);
}

}  // namespace

void ResetLaterTables() {
  ResetCelGroups();
  ResetVariables();
  StartInputTables();
  ResetLabels();
  OverflowHandler = 0;
  ForgetLineMasks();
}

bool ReadLaterWord(const char* text, Scanner& scan, bool& eventSeen) {
  const LaterWord* word = FindLaterWord(text);
  if (!word) return false;
  if (word->form == Form::kLabel) {
    if (DefineLabel(scan)) eventSeen = true;
    return true;
  }
  if (word->form == Form::kInputEvent) {
    DefineInputEvent(word->opcode, scan);
    eventSeen = true;
    return true;
  }
  if (word->form == Form::kOverflow || word->form == Form::kNever) {
    EndHandler();
    if (word->form == Form::kOverflow) OverflowHandler = MacroWritePosition;
    eventSeen = true;
    return true;
  }
  const char* start = scan.Position();
  ArgumentRecord args;
  ScanArguments(*word, scan, args);
  if (word->form == Form::kDetached) {
    RegisterDetached(args);
    eventSeen = true;
    return true;
  }
  if ((word->form == Form::kStateIf && !OneArgument(scan.Position())) ||
      (word->form == Form::kObjectMap && !(args.objectVariables & 1))) {
    scan.Back(start);
    return false;
  }
  // Actions before the first event are passed over, as the earlier levels' are.
  if (!eventSeen) return true;
  const uint16_t before = MacroWritePosition;
  bool stored = false;
  switch (word->form) {
    case Form::kIf:
    case Form::kStateIf: stored = CompileTest(*word, args, false); break;
    case Form::kElseIf: stored = CompileTest(*word, args, true); break;
    case Form::kElse: stored = CompileElse(); break;
    case Form::kEndIf: stored = CompileEndIf(); break;
    case Form::kNotFollowed: ReportNotFollowed(word->name); break;
    default: stored = CompileLaterAction(*word, args); break;
  }
  if (!stored) MacroWritePosition = before;
  if (stored && (word->opcode == kOpAttach || word->opcode == kOpGlue)) TakeAttachments();
  if (stored && (word->opcode == kOpRestrictX || word->opcode == kOpRestrictY)) TakeRestrictions();
  if (stored && word->form == Form::kObjectMap) KeepLineMasks();
  return true;
}
