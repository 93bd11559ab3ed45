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

  // Small reads and moves: the places the configuration gave, the dragged object, random steps,
  // the size of what an object shows.
  kOpLetInitX = 0xC8,
  kOpLetInitY = 0xC9,
  kOpLetCatch = 0xCA,
  kOpMoveRandX = 0xCB,
  kOpMoveRandY = 0xCC,
  kOpLetWidth = 0xCD,
  kOpLetHeight = 0xCE,
  // Keys and mouse: the events' words (they compile into no record) and the reads of held keys.
  kOpKeyPress = 0xD0,
  kOpKeyRelease = 0xD1,
  kOpMouseIn = 0xD2,
  kOpMouseOut = 0xD3,
  kOpLetKey = 0xD4,
  kOpLetKeyMap = 0xD5,
  // Attachment: children that follow their parent.
  kOpAttach = 0xD8,
  kOpGlue = 0xD9,
  kOpDetach = 0xDA,
  kOpLetChild = 0xDB,
  kOpLetParent = 0xDC,
  kOpLetSibling = 0xDD,
  // Restrictions: the ranges a script confines an object's place to.
  kOpRestrictX = 0xDE,
  kOpRestrictY = 0xDF,
  // Cel groups and their frames, ghosts and translucency.
  kOpSetFrame = 0xE0,
  kOpLetFrame = 0xE1,
  kOpGhost = 0xE2,
  kOpTransparent = 0xE3,
  kOpLetTransparent = 0xE4,
  // map, unmap and altmap with the object a variable holds.
  kOpMapObject = 0xE5,
  kOpUnmapObject = 0xE6,
  kOpAltMapObject = 0xE7,
  // The palette file a cel's colours come from.
  kOpSetKcf = 0xE8,
  kOpLetKcf = 0xE9,
  // One-off tests of two targets: their rectangles, their opaque pixels.
  kOpLetInside = 0xEA,
  kOpLetCollide = 0xEB,
};
