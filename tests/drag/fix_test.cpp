// Fix values: how far a fixed object may be pulled on each catch, that it springs back, when it
// becomes free, and the events that catch and drop raise.
#include <gtest/gtest.h>

#include "drag/drag_run.h"

namespace {

using namespace drag_fixture;

constexpr int kFree = kNoFixLimit;

TEST(FixLimit, FollowsTheTableOfCatches) {
  struct Row {
    int16_t fix;
    std::vector<int> limits;  // by catchCount 0, 1, ...; then free when catchCount reaches fix
  };
  const Row rows[] = {
      {1, {0}},
      {2, {0, 0}},
      {3, {0, 0, 16}},
      {4, {0, 0, 0, 12}},
      {5, {0, 0, 0, 10, 20}},
      {10, {0, 0, 0, 0, 0, 0, 5, 10, 15, 20}},
  };
  for (const Row& row : rows) {
    for (size_t catches = 0; catches < row.limits.size(); ++catches) {
      EXPECT_EQ(FixLimit(row.fix, static_cast<int16_t>(catches)), row.limits[catches])
          << "fix " << row.fix << ", catchCount " << catches;
    }
    EXPECT_EQ(FixLimit(row.fix, row.fix), kFree) << "fix " << row.fix;
  }
  EXPECT_EQ(FixLimit(0, 0), kFree) << "fix 0 is free from the start";
}

constexpr uint16_t kFixCatch = kEventFixCatch, kCatch = kEventCatch, kPress = kEventPress, kDrop = kEventDrop,
                   kFixDrop = kEventFixDrop, kUnfix = kEventUnfix, kRelease = kEventRelease;

struct CatchCase {
  const char* what;
  int16_t fix, catchCount;
  std::string script;
  int dx, dy;     // where the object ends, from where it was caught
  int farthest;   // how far it went meanwhile
  bool endsHeld;  // the drag ended before the button was released
  int16_t catchCountAfter;
  std::vector<uint16_t> events;
};

void PrintTo(const CatchCase& c, std::ostream* os) { *os << c.what; }

class CatchTable : public ::testing::TestWithParam<CatchCase> {};

TEST_P(CatchTable, MovesReturnsAndRaisesEvents) {
  const CatchCase& c = GetParam();
  ASSERT_TRUE(Start({TestObject()}));
  ObjectTable[1].fix = c.fix;
  ObjectTable[1].catchCount = c.catchCount;
  RecordEvents();

  const DragResult r = DragWith(c.script);

  EXPECT_TRUE(r.grabbed);
  EXPECT_EQ(r.dx, c.dx) << c.what;
  EXPECT_EQ(r.dy, c.dy) << c.what;
  EXPECT_EQ(r.farthest, c.farthest) << c.what;
  EXPECT_EQ(r.stillHeld, c.endsHeld) << c.what;
  EXPECT_EQ(ObjectTable[1].catchCount, c.catchCountAfter) << c.what;
  std::vector<Raised> expected;
  for (uint16_t e : c.events) expected.push_back({e, 1});
  EXPECT_EQ(raisedEvents, expected) << c.what;
}

const std::string kRelease200 = "\nwait 200\nrelease left";

INSTANTIATE_TEST_SUITE_P(
    Catches, CatchTable,
    ::testing::Values(
        CatchCase{"a free object moved by (3, 4) stays there", 0, 0, "move 3 4" + kRelease200,
                  3, 4, 4, false, 0, {kCatch, kPress, kDrop, kRelease}},
        CatchCase{"fix 4, first catch: limit 0, one pixel ends the drag", 4, 0, "move 1 0" + kRelease200,
                  0, 0, 0, true, 1, {kFixCatch, kCatch, kPress, kDrop, kFixDrop, kRelease}},
        CatchCase{"fix 4, fourth catch: 12 pixels, back at the drop, UNFIX", 4, 3, "move 12 0" + kRelease200,
                  0, 0, 12, false, 4, {kFixCatch, kCatch, kPress, kDrop, kUnfix, kRelease}},
        CatchCase{"fix 4, fourth catch pulled 13 pixels springs back at once", 4, 3, "move 13 0" + kRelease200,
                  0, 0, 0, true, 4, {kFixCatch, kCatch, kPress, kDrop, kUnfix, kRelease}},
        CatchCase{"fix 4, fifth catch: free", 4, 4, "move 30 5" + kRelease200,
                  30, 5, 30, false, 4, {kCatch, kPress, kDrop, kRelease}},
        CatchCase{"fix 5, fourth catch: 10 pixels up, back at the drop", 5, 3, "move 0 -10" + kRelease200,
                  0, 0, 10, false, 4, {kFixCatch, kCatch, kPress, kDrop, kFixDrop, kRelease}},
        CatchCase{"fix 5, fourth catch pulled 11 pixels springs back", 5, 3, "move -11 0" + kRelease200,
                  0, 0, 0, true, 4, {kFixCatch, kCatch, kPress, kDrop, kFixDrop, kRelease}},
        CatchCase{"fix 3, third catch: 16 pixels in both axes, then UNFIX", 3, 2, "move 16 -16" + kRelease200,
                  0, 0, 16, false, 3, {kFixCatch, kCatch, kPress, kDrop, kUnfix, kRelease}}));

// Catch after catch, an object of fix 4 is held, then free: the fourth still springs back, the
// fifth stays where it is put.
TEST(FixedObject, IsFreeAfterAsManyCatchesAsItsFix) {
  ASSERT_TRUE(Start({TestObject()}));
  ObjectTable[1].fix = 4;
  for (int catchNumber = 1; catchNumber <= 5; ++catchNumber) {
    const DragResult r = DragWith("move 20 0\nwait 200\nrelease left");
    const bool free = catchNumber == 5;
    EXPECT_EQ(r.dx, free ? 20 : 0) << "catch " << catchNumber;
    EXPECT_EQ(ObjectTable[1].catchCount, std::min(catchNumber, 4)) << "catch " << catchNumber;
  }
}

}  // namespace
