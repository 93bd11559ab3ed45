// Opcodes of the action records that levels 3 and 4 add to MacroSpace, above every opcode of the
// earlier levels.
#pragma once

#include <cstdint>

enum LaterOpcode : uint8_t {
  // An earlier level's action whose numeric arguments are value operands: the action's own opcode
  // follows, then its operands, each number as a value operand.
  kOpValued = 0xA0,
  kOpLet,
  kOpAdd,
  kOpSub,
  kOpMul,
  kOpDiv,
  kOpMod,
  kOpRandom,
  kOpGoto,
  kOpGosub,
  kOpGotoRandom,
  kOpGosubRandom,
  kOpRepeat,
  kOpExitLoop,
  kOpExitEvent,
  kOpIfEqual,
  kOpIfNotEqual,
  kOpIfLessThan,
  kOpIfGreaterThan,
  kOpJump,
  // The one-argument form of the conditional timers: an if-chain's test of an object's or cels'
  // state, written as ifmapped(#4) ... endif().
  kOpIfMappedBlock,
  kOpIfNotMappedBlock,
  kOpIfFixedBlock,
  kOpIfNotFixedBlock,
  kOpIfMovedBlock,
  kOpIfNotMovedBlock,
  kOpLetObjectX,
  kOpLetObjectY,
  kOpLetMouseX,
  kOpLetMouseY,
  kOpLetSet,
  kOpLetPal,
  kOpLetFix,
  kOpLetMapped,
  kOpLetTimer,
  kOpMoveTo,
  kOpMoveToRand,

  // Cel groups and their frames, ghosts and translucency.
  kOpSetFrame = 0xE0,
  kOpLetFrame = 0xE1,
  kOpGhost = 0xE2,
  kOpTransparent = 0xE3,
  kOpLetTransparent = 0xE4,
};
