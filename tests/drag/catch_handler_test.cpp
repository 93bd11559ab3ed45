// Catch handlers that switch the set view: the drag moves nothing in either view and ends at once,
// with the events of a release; a handler pair that comes back to the view it started in leaves
// the drag as it was.
#include <gtest/gtest.h>

#include "drag/drag_run.h"

namespace {

using namespace drag_fixture;

constexpr uint16_t kFixCatch = kEventFixCatch, kCatch = kEventCatch, kPress = kEventPress, kDrop = kEventDrop,
                   kFixDrop = kEventFixDrop, kUnfix = kEventUnfix, kRelease = kEventRelease;
// Where object 1 stands in set view 1.
constexpr int16_t kView1X = 300, kView1Y = 150;

// What a catch handler does to the set view: on `event`, CHANGESET to `view`.
struct Switch {
  uint16_t event;
  uint8_t view;
};

struct SwitchCase {
  const char* what;
  int16_t fix, catchCount;
  std::vector<Switch> switches;
  uint8_t viewAfter;
  int view0Dx, view0Dy;  // where object 1 ends in view 0, from where it was caught
  bool endsHeld;         // the drag ended before the button was released
  int16_t catchCountAfter;
  std::vector<uint16_t> events;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.what; }

// The handlers of the row being run; FKiSS itself is off in these tests, so the switch is made
// where the handler would make it, when the event is raised.
const SwitchCase* running = nullptr;

class CatchHandlerTable : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(CatchHandlerTable, ASwitchedViewEndsTheDragWithoutMovingAnything) {
  const SwitchCase& c = GetParam();
  ASSERT_TRUE(Start({TestObject()}));
  ObjectTable[1].fix = c.fix;
  ObjectTable[1].catchCount = c.catchCount;
  ObjectTable[1].x[1] = kView1X;
  ObjectTable[1].y[1] = kView1Y;
  raisedEvents.clear();
  running = &c;
  FkissRaiseObserver = [](uint16_t event, uint16_t argument) {
    raisedEvents.push_back({event, argument});
    for (const Switch& s : running->switches)
      if (s.event == event) CurrentSet = s.view;
  };

  HoldLeftAt(kGrabX, kGrabY);
  const auto player = PlayMouse("move 3 4\nwait 200\nrelease left");
  DragObject(1, 1);
  const bool held = LeftButtonDown() != 0;
  FinishPlaying(*player);

  EXPECT_EQ(CurrentSet, c.viewAfter) << c.what;
  EXPECT_EQ(ObjectTable[1].x[0], kObjectX + c.view0Dx) << c.what;
  EXPECT_EQ(ObjectTable[1].y[0], kObjectY + c.view0Dy) << c.what;
  EXPECT_EQ(ObjectTable[1].x[1], kView1X) << c.what << ": view 1 keeps its place";
  EXPECT_EQ(ObjectTable[1].y[1], kView1Y) << c.what;
  EXPECT_EQ(held, c.endsHeld) << c.what;
  EXPECT_EQ(ObjectTable[1].catchCount, c.catchCountAfter) << c.what;
  std::vector<Raised> expected;
  for (uint16_t e : c.events) expected.push_back({e, 1});
  EXPECT_EQ(raisedEvents, expected) << c.what;
  // The mouse has the whole screen again, and the pointing hand.
  EXPECT_EQ(MouseState.MouseMinX, 0);
  EXPECT_EQ(MouseState.MouseMinY, 0);
  EXPECT_EQ(MouseState.MouseMaxX, 639);
  EXPECT_EQ(MouseState.MouseMaxY, 479);
  EXPECT_EQ(CursorState.andMask, PointingHand.andMask);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, CatchHandlerTable,
    ::testing::Values(
        SwitchCase{"no switch: the object follows the pointer", 0, 0, {}, 0, 3, 4, false, 0,
                   {kCatch, kPress, kDrop, kRelease}},
        SwitchCase{"PRESS switches to view 1", 0, 0, {{kPress, 1}}, 1, 0, 0, true, 0,
                   {kCatch, kPress, kDrop, kRelease}},
        SwitchCase{"CATCH switches to view 1", 0, 0, {{kCatch, 1}}, 1, 0, 0, true, 0,
                   {kCatch, kPress, kDrop, kRelease}},
        SwitchCase{"FIXCATCH of fix 4, first catch, switches", 4, 0, {{kFixCatch, 1}}, 1, 0, 0, true, 1,
                   {kFixCatch, kCatch, kPress, kDrop, kFixDrop, kRelease}},
        SwitchCase{"PRESS of fix 4, fourth catch, switches: UNFIX at the drop", 4, 3, {{kPress, 1}}, 1, 0, 0, true, 4,
                   {kFixCatch, kCatch, kPress, kDrop, kUnfix, kRelease}},
        SwitchCase{"CATCH switches away and PRESS back: the drag goes on", 0, 0, {{kCatch, 1}, {kPress, 0}}, 0, 3, 4,
                   false, 0, {kCatch, kPress, kDrop, kRelease}}));

}  // namespace
