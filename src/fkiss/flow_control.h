// Labels, if-chains and the jumps between them: where each label's block starts, the if-chain open
// while a handler is read, and the gosub and repeat frames of a running handler.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fkiss/script_compiler.h"

class Scanner;

// Label numbers 0 to 1023, as the later viewers allow beyond the 512 alarms of level 2; from level
// 4 on also names.
constexpr int kNumberedLabels = 1024;
constexpr int kNamedLabels = 1024;

// A label operand: its kind, then two 32-bit values (little-endian): the number; the variable that
// holds it; or a name's label and, for when no block has that name, the variable of that name.
constexpr size_t kLabelOperandSize = 9;
enum LabelKind : uint8_t { kLabelNumber = 0, kLabelVariable = 1, kLabelName = 2 };

// A jump target in an action record: a MacroSpace offset, 32 bits.
constexpr size_t kTargetSize = 4;

// No label known and no if-chain open: for each script that is read.
void ResetLabels();
// Scans a label reference into the record; a bad one is reported and marks the record bad.
void ScanLabel(Scanner& scan, ArgumentRecord& record);
// label(id): the block that starts at the write position. False after a message.
bool DefineLabel(Scanner& scan);
// The MacroSpace offset of the block a label operand names now; 0 when no block has it.
uint32_t LabelBlock(const uint8_t* operand);

// The if-chain of the handler being read. A test record ends with its false target, which the
// next branch, else or endif of the chain fills in. An if met while a chain is open ends that chain
// first: chains do not nest.
// `operands` are the test's, as its record holds them.
bool CompileIf(uint8_t opcode, const uint8_t* operands, size_t length, bool elseBranch);
bool CompileElse();
bool CompileEndIf();
// Ends an open chain where the handler ends; before every event and at the end of the script.
void CloseIf();

// The frames of one running handler: where each gosub and repeat returns to.
struct FlowFrame {
  uint32_t returnAt, blockAt;
  int32_t remaining;  // further runs of the block
  bool repeat;        // a repeat's, which exitloop leaves; else a gosub's
};
// gosub and repeat nest at most this deep: a label that calls itself stops there.
constexpr int kFrameDepth = 64;
// After the first jump to a label, a handler runs at most this many actions. A loop over every
// object of a large set takes a few thousand; a handler that has not ended by then loops for ever.
// A handler that never jumps is bounded by the script itself and is never cut off.
constexpr uint32_t kActionBudget = 100000;
// An offset past every script: the running handler ends.
constexpr uint32_t kHandlerDone = UINT32_MAX;

struct FlowRun {
  FlowFrame frames[kFrameDepth];
  int depth = 0;
  bool jumped = false;
  uint32_t actions = 0;
};

// Counts one action; false, with the message, once a looping handler has spent its budget.
bool TakeActionStep(FlowRun& flow);
// The end of a block: back to the gosub, the next run of a repeat, or the handler's end.
uint32_t EndOfBlock(FlowRun& flow);
// Runs the block at `block` `runs` times (once for a gosub) and then goes on at `returnAt`; a
// block that no label has, or no run, goes on there at once.
uint32_t CallBlock(FlowRun& flow, uint32_t block, uint32_t returnAt, int32_t runs, bool repeat);
// goto: the block replaces the rest of the running one. A label without a block ends the handler,
// whose rest the goto was to leave anyway.
uint32_t JumpToBlock(FlowRun& flow, uint32_t block);
// exitloop: leaves the innermost repeat, after it; nothing outside one.
uint32_t ExitLoop(FlowRun& flow, uint32_t next);
