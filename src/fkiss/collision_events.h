// The collision events of the levels above 1: IN, OUT, STILLIN and STILLOUT compare the
// rectangles of the cels of two targets, COLLIDE and APART their opaque pixels. Each handler is
// kept for its pair of targets, and the pairs a moved object belongs to are tested at the place it
// left and the place it reached, so no state is kept between moves.
#pragma once

#include <cstdint>
#include <vector>

// One declared handler: its event, its handler's offset in MacroSpace, and the cels of its two
// targets, as runs of CollisionCels.
struct CollisionPair {
  uint16_t event;
  uint16_t handler;
  uint16_t first, firstCount;
  uint16_t second, secondCount;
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

// FkissObjectMoved is declared with the engine's entries (fkiss.h).
