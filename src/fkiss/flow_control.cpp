// Labels and their blocks, the if-chains of the handler being read, and the frames through which
// a running handler calls blocks and returns from them.
#include "fkiss/flow_control.h"

#include <algorithm>
#include <cstring>

#include "fkiss/fkiss.h"
#include "fkiss/fkiss_tables.h"
#include "fkiss/fkiss_variables.h"
#include "fkiss/later_opcodes.h"
#include "fkiss/level_gate.h"
#include "fkiss/script_scanner.h"
#include "base/start_values.h"
#include "pc98/dos/dos_file.h"

namespace {

uint32_t numberedBlocks[kNumberedLabels];
char labelNames[kNamedLabels][kNameLimit + 1];
uint32_t namedBlocks[kNamedLabels];
int namedCount = 0;

// The if-chain being read: where its last test keeps its false target (0: after an else, none),
// and where each branch's jump to the chain's end keeps its target.
constexpr int kBranchLimit = 256;
struct OpenChain {
  bool open = false;
  uint32_t falseTargetAt = 0;
  uint32_t endJumps[kBranchLimit];
  int endJumpCount = 0;
} chain;

const StartValues kFlowStart(FkissStartValues(), numberedBlocks, labelNames, namedBlocks, namedCount, chain);

void Patch(uint32_t at, uint32_t target) {
  for (int i = 0; i < 4; ++i) MacroSpace[at + i] = static_cast<uint8_t>(target >> (8 * i));
}

void PutLabel(ArgumentRecord& record, uint8_t kind, uint32_t a, uint32_t b) {
  if (record.length + kLabelOperandSize > ArgumentRecord::kSize) {
    record.bad = true;
    return;
  }
  uint8_t* p = record.bytes + record.length;
  p[0] = kind;
  for (int i = 0; i < 4; ++i) {
    p[1 + i] = static_cast<uint8_t>(a >> (8 * i));
    p[5 + i] = static_cast<uint8_t>(b >> (8 * i));
  }
  record.length += kLabelOperandSize;
}

// The named label's index, taken for it when the name is new; -1 after a message when the
// table is full.
int LabelNameIndex(const char* name) {
  for (int i = 0; i < namedCount; ++i)
    if (std::strcmp(labelNames[i], name) == 0) return i;
  if (namedCount == kNamedLabels) {
    DosPrintf(DosStdout(), "\aToo many labels (max=%d)\n", kNamedLabels);
    return -1;
  }
  std::strcpy(labelNames[namedCount], name);
  namedBlocks[namedCount] = 0;
  return namedCount++;
}

// A number label: 0 to 1023. Another is reported.
bool NumberLabel(long number) {
  if (number >= 0 && number < kNumberedLabels) return true;
  DosPrintf(DosStdout(), "\aToo much label (max=%d)\n", kNumberedLabels - 1);
  return false;
}

// Appends a jump whose target a later branch fills in; its target's place, or 0.
uint32_t AppendJump() {
  ActionRecord jump;
  jump.Put8(kOpJump);
  jump.Put32(0);
  if (!AppendActionRecord(jump)) return 0;
  return MacroWritePosition - kTargetSize;
}

// Ends the running branch of the chain: the last test's false target comes here.
void FalseTargetHere() {
  if (chain.falseTargetAt) Patch(chain.falseTargetAt, MacroWritePosition);
  chain.falseTargetAt = 0;
}

bool ChainMissing(const char* keyword) {
  if (chain.open) return false;
  DosPrintf(DosStdout(), "\a%s without IF\n", keyword);
  return true;
}

// A branch's jump past the rest of the chain.
bool AddEndJump() {
  const uint32_t at = AppendJump();
  if (at == 0) return false;
  if (chain.endJumpCount == kBranchLimit) {
    DosPrintf(DosStdout(), "\aToo many ELSEIF (max=%d)\n", kBranchLimit - 1);
    return false;
  }
  chain.endJumps[chain.endJumpCount++] = at;
  return true;
}

}  // namespace

void ResetLabels() {
  std::fill(std::begin(numberedBlocks), std::end(numberedBlocks), 0u);
  namedCount = 0;
  chain = OpenChain{};
}

void ScanLabel(Scanner& scan, ArgumentRecord& record) {
  if (!IsLetter(scan.Peek())) {
    const long number = scan.Number();
    if (!NumberLabel(number)) record.bad = true;
    PutLabel(record, kLabelNumber, static_cast<uint32_t>(number), 0);
    return;
  }
  char name[kNameLimit + 1];
  const size_t length = scan.Name(name, kNameLimit);
  // At level 4 a name is a label's first, and the variable of that name only when no block has it.
  const int label = FkissLevelFour() && length <= kNameLimit ? LabelNameIndex(name) : -1;
  const int variable = VariableIndex(name, length);
  if (variable < 0 || (FkissLevelFour() && label < 0)) record.bad = true;
  if (FkissLevelFour()) {
    PutLabel(record, kLabelName, static_cast<uint32_t>(label), static_cast<uint32_t>(variable));
  } else {
    PutLabel(record, kLabelVariable, static_cast<uint32_t>(variable), 0);
  }
}

bool DefineLabel(Scanner& scan) {
  scan.SkipSeparators();
  uint32_t* block = nullptr;
  if (IsLetter(scan.Peek()) && FkissLevelFour()) {
    char name[kNameLimit + 1];
    if (scan.Name(name, kNameLimit) > kNameLimit) {
      DosPrintf(DosStdout(), "\aUnknown label \"%s\"\n", name);
      return false;
    }
    const int label = LabelNameIndex(name);
    if (label < 0) return false;
    block = &namedBlocks[label];
  } else {
    const long number = scan.Number();
    if (!NumberLabel(number)) return false;
    block = &numberedBlocks[number];
  }
  EndHandler();
  // A later block of the same label replaces the earlier one, as a later handler of an event does.
  *block = MacroWritePosition;
  return true;
}

uint32_t LabelBlock(const uint8_t* operand) {
  const uint32_t a = ReadU32(operand + 1), b = ReadU32(operand + 5);
  int32_t number = static_cast<int32_t>(a);
  if (operand[0] == kLabelName) {
    if (namedBlocks[a]) return namedBlocks[a];
    number = VariableValues[b];
  } else if (operand[0] == kLabelVariable) {
    number = VariableValues[a];
  }
  return number >= 0 && number < kNumberedLabels ? numberedBlocks[number] : 0;
}

bool CompileIf(uint8_t opcode, const uint8_t* operands, size_t length, bool elseBranch) {
  if (elseBranch) {
    if (ChainMissing("ELSEIF") || !AddEndJump()) return false;
    FalseTargetHere();
  } else {
    CloseIf();
  }
  ActionRecord test;
  test.Put8(opcode);
  test.PutBytes(operands, length);
  test.Put32(0);
  if (!AppendActionRecord(test)) return false;
  chain.open = true;
  chain.falseTargetAt = MacroWritePosition - kTargetSize;
  return true;
}

bool CompileElse() {
  if (ChainMissing("ELSE") || !AddEndJump()) return false;
  FalseTargetHere();
  return true;
}

bool CompileEndIf() {
  if (ChainMissing("ENDIF")) return false;
  CloseIf();
  return true;
}

void CloseIf() {
  if (!chain.open) return;
  FalseTargetHere();
  for (int i = 0; i < chain.endJumpCount; ++i) Patch(chain.endJumps[i], MacroWritePosition);
  chain = OpenChain{};
}

bool TakeActionStep(FlowRun& flow) {
  if (!flow.jumped || ++flow.actions <= kActionBudget) return true;
  DosPrintf(DosStdout(), "\aToo many actions in one event (max=%d)\n", static_cast<int>(kActionBudget));
  return false;
}

uint32_t EndOfBlock(FlowRun& flow) {
  if (flow.depth == 0) return kHandlerDone;
  FlowFrame& frame = flow.frames[flow.depth - 1];
  if (frame.remaining > 0) {
    --frame.remaining;
    return frame.blockAt;
  }
  --flow.depth;
  return frame.returnAt;
}

uint32_t CallBlock(FlowRun& flow, uint32_t block, uint32_t returnAt, int32_t runs, bool repeat) {
  if (block == 0 || runs <= 0) return returnAt;
  if (flow.depth == kFrameDepth) {
    DosPrintf(DosStdout(), "\aToo deep gosub (max=%d)\n", kFrameDepth);
    return kHandlerDone;
  }
  flow.frames[flow.depth++] = {returnAt, block, runs - 1, repeat};
  flow.jumped = true;
  return block;
}

uint32_t JumpToBlock(FlowRun& flow, uint32_t block) {
  if (block == 0) return kHandlerDone;
  flow.jumped = true;
  return block;
}

uint32_t ExitLoop(FlowRun& flow, uint32_t next) {
  for (int d = flow.depth - 1; d >= 0; --d) {
    if (!flow.frames[d].repeat) continue;
    flow.depth = d;
    return flow.frames[d].returnAt;
  }
  return next;
}
