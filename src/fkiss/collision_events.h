// The collision events of the levels above 1: IN, OUT, STILLIN and STILLOUT compare the
// rectangles of the cels of two targets, COLLIDE and APART their opaque pixels. Each handler is
// kept for its pair of targets, and the pairs a moved object belongs to are tested at the place it
// left and the place it reached, so no state is kept between moves.
#pragma once

#include <cstdint>
#include <vector>

#include "fkiss/fkiss_tables.h"

// One declared handler: its event, its handler's offset in MacroSpace, and the cels of its two
// targets, as runs of CollisionCels.
struct CollisionPair {
  uint16_t event;
  uint16_t handler;
  uint16_t first, firstCount;
  uint16_t second, secondCount;
  uint8_t met;  // whether the targets met at the last place tested
};
extern CollisionPair* CollisionPairs;
extern uint16_t CollisionPairCount;
extern uint16_t* CollisionCels;

// While the script is read: forget the pairs of an earlier script, take in one declaration (a
// later declaration of the same event on the same targets replaces the handler), and at the end
// put the pairs into the far heap.
void StartCollisionTable();
void AddCollisionHandler(uint16_t event, const std::vector<uint16_t>& first, const std::vector<uint16_t>& second,
                         uint16_t handler);
void FinishCollisionTable();
void ReleaseCollisionTable();

// Whether some cel of `first` shown in the current set view meets one of `second` where they lie
// now, by their rectangles or, with `pixels`, by their opaque pixels: the one-off tests of
// letinside and letcollide.
bool CelsMeet(const std::vector<uint16_t>& first, const std::vector<uint16_t>& second, bool pixels);

// Counts what may change where cels lie or whether they show, other than the move being tested:
// every event but the collision events, and every action but those that only time, sound or
// write. A drag step that follows the last tested move of the same object, with nothing counted
// in between, starts from what that test found instead of testing the place it left again.
extern uint32_t FkissChangeCount;
inline void NoteFkissChange(uint8_t opcode) {
  switch (opcode) {
    case kOpNop:
    case kOpDebug:
    case kOpTimer:
    case kOpRandomTimer:
    case kOpSound:
    case kOpMusic:
    case kOpIfFixed:
    case kOpIfNotFixed:
    case kOpIfMapped:
    case kOpIfNotMapped:
    case kOpIfMoved:
    case kOpIfNotMoved: return;
    default: ++FkissChangeCount;
  }
}

// FkissObjectMoved is declared with the engine's entries (fkiss.h).
