// The mouse interrupt handler: the pointer follows the movement inside its limits, the buttons
// come through, and the interrupt is ended at both controllers before anything else.
#include <gtest/gtest.h>

#include "input/mouse.h"
#include "mouse_fixture.h"
#include "pc98/dos/machine_calls.h"

namespace {

struct ClampCase {
  const char* what;
  int16_t min, max, start;
  int delta;
  int16_t expected;
};

const ClampCase kClampCases[] = {
    {"at the maximum, further on stays there", 0, 639, 639, 5, 639},
    {"at the maximum, back leaves the edge at once", 0, 639, 639, -1, 638},
    {"past a narrowed maximum, back is not clamped", 0, 300, 500, -10, 490},
    {"past a narrowed maximum, on comes to the maximum", 0, 300, 500, 1, 300},
    {"at the minimum, further back stays there", 0, 639, 0, -5, 0},
    {"before a narrowed minimum, on is not clamped", 100, 639, 20, 10, 30},
    {"before a narrowed minimum, back comes to the minimum", 100, 639, 20, -1, 100},
    {"a step over the maximum ends on it", 0, 639, 630, 20, 639},
    {"0x80 is a step of -128", 0, 639, 300, -128, 172},
    {"127 is the longest step on", 0, 639, 300, 127, 427},
    {"limits and positions are signed", -50, 50, -40, -20, -50},
};

}  // namespace

TEST(MouseHandler, ClampsOnlyInTheDirectionOfMovement) {
  for (bool vertical : {false, true}) {
    for (const ClampCase& c : kClampCases) {
      FreshMouse();
      if (vertical) {
        MouseSetLimits(0, c.min, 639, c.max);
        MouseSetPos(320, c.start);
        MoveAndDeliver(0, c.delta);
      } else {
        MouseSetLimits(c.min, 0, c.max, 399);
        MouseSetPos(c.start, 200);
        MoveAndDeliver(c.delta, 0);
      }
      int16_t x = 0, y = 0;
      MouseGetPos(x, y);
      EXPECT_EQ(vertical ? y : x, c.expected) << (vertical ? "y: " : "x: ") << c.what;
      EXPECT_EQ(vertical ? x : y, vertical ? 320 : 200) << "the other axis stays: " << c.what;
    }
  }
}

TEST(MouseHandler, ButtonsReachTheAccessorsAndTheService) {
  struct Case {
    bool left, right;
    int leftDown, rightDown;
    bool anyDown;
    uint16_t word;
  };
  for (Case c : {Case{false, false, 0, 0, false, 0}, Case{true, false, 1, 0, true, 1},
                 Case{false, true, 0, 1, true, 2}, Case{true, true, 1, 1, true, 3}}) {
    FreshMouse();
    PressAndDeliver(c.left, c.right);
    EXPECT_EQ(LeftButtonDown(), c.leftDown) << c.left << c.right;
    EXPECT_EQ(RightButtonDown(), c.rightDown) << c.left << c.right;
    EXPECT_EQ(AnyButtonDown() != 0, c.anyDown) << c.left << c.right;
    Registers r;
    r.ax = 3;
    Int86(0x33, r);
    EXPECT_EQ(r.bx, c.word) << c.left << c.right;
  }
}

TEST(MouseHandler, NoButtonIsDownBeforeTheFirstInterrupt) {
  FreshMouse();
  EXPECT_EQ(LeftButtonDown(), 0);
  EXPECT_EQ(RightButtonDown(), 0);
  EXPECT_EQ(AnyButtonDown(), 0);
}

TEST(MouseHandler, ReleaseIsSeenAfterPress) {
  FreshMouse();
  PressAndDeliver(true, true);
  PressAndDeliver(false, true);
  EXPECT_EQ(LeftButtonDown(), 0);
  EXPECT_EQ(RightButtonDown(), 1);
  PressAndDeliver(false, false);
  EXPECT_EQ(AnyButtonDown(), 0);
}

TEST(MouseHandler, AccessorsLetTheDueInterruptInFirst) {
  struct Case {
    const char* what;
    bool (*answersNewState)();
  };
  const Case cases[] = {
      {"MouseGetPos", [] {
         int16_t x = 0, y = 0;
         MouseGetPos(x, y);
         return x == 107 && y == 96;
       }},
      {"LeftButtonDown", [] { return LeftButtonDown() == 1; }},
      {"RightButtonDown", [] { return RightButtonDown() == 1; }},
      {"AnyButtonDown", [] { return AnyButtonDown() != 0; }},
  };
  for (const Case& c : cases) {
    Machine& m = FreshMouse();
    MouseSetPos(100, 100);
    m.busMouse.MoveMouse(7, -4);
    m.busMouse.SetMouseButtons(true, true);
    m.clock.Advance(m.busMouse.PeriodMicros());
    EXPECT_TRUE(c.answersNewState()) << c.what;
  }
}

TEST(MouseHandler, BusyHandlerEndsTheInterruptAndLeavesTheMovementForTheNext) {
  FreshMouse();
  MouseSetPos(100, 100);
  MouseState.busyFlag = 1;
  MoveAndDeliver(5, 3);
  EXPECT_EQ(MouseState.MouseX, 100);
  EXPECT_EQ(MouseState.MouseY, 100);
  EXPECT_FALSE(TheMachine().interrupts.controllers.InService(13));
  EXPECT_FALSE(TheMachine().interrupts.controllers.InService(7));
  MouseState.busyFlag = 0;
  DeliverMouseInterrupt();
  EXPECT_EQ(MouseState.MouseX, 105);
  EXPECT_EQ(MouseState.MouseY, 103);
}

TEST(MouseHandler, EndsTheInterruptSlaveFirstAndWaitsAfterEverySelection) {
  FreshMouse();
  PortSpy spy;
  spy.WatchMouseDriverPorts();
  MoveAndDeliver(1, 1);
  using W = PortSpy::Write;
  ASSERT_GE(spy.writes.size(), 3u);
  EXPECT_EQ(spy.writes[0], (W{0x08, 0x20}));
  EXPECT_EQ(spy.writes[1].port, 0x5F);
  EXPECT_EQ(spy.writes[2], (W{0x00, 0x20}));
  EXPECT_EQ(spy.ValuesWrittenTo(0x7FDD), (std::vector<uint8_t>{0x80, 0xA0, 0xC0, 0xE0, 0x00}));
  for (size_t i = 0; i < spy.writes.size(); ++i)
    if (spy.writes[i].port == 0x7FDD) {
      ASSERT_LT(i + 1, spy.writes.size());
      EXPECT_EQ(spy.writes[i + 1].port, 0x5F) << "after selection " << int{spy.writes[i].value};
    }
}

TEST(MouseHandler, LongMovementArrivesOverSeveralInterrupts) {
  FreshMouse();
  MouseSetLimits(-1000, -1000, 1000, 1000);
  MouseSetPos(0, 0);
  TheMachine().busMouse.MoveMouse(-300, 200);
  for (int i = 0; i < 3; ++i) DeliverMouseInterrupt();
  EXPECT_EQ(MouseState.MouseX, -300);
  EXPECT_EQ(MouseState.MouseY, 200);
}
