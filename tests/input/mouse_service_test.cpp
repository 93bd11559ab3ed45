// The mouse-driver service on vector 33h: functions 0 to 8 and what they answer in the registers,
// with the mouse interrupt masked while it works.
#include <gtest/gtest.h>

#include "input/mouse.h"
#include "mouse_fixture.h"
#include "pc98/dos/machine_calls.h"

namespace {

struct Pointer {
  int16_t x, y, minX, maxX, minY, maxY;
  uint16_t cursor;
  friend bool operator==(const Pointer&, const Pointer&) = default;
};

Pointer CurrentPointer() {
  const MouseStateRecord& s = MouseState;
  return {s.MouseX, s.MouseY, s.MouseMinX, s.MouseMaxX, s.MouseMinY, s.MouseMaxY, s.cursorFlag};
}

Registers Regs(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
  Registers r;
  r.ax = ax, r.bx = bx, r.cx = cx, r.dx = dx;
  r.si = 0x5151, r.di = 0xD1D1, r.ds = 0x0DDD, r.es = 0x0EEE, r.flags = 0x0202;
  return r;
}

bool SameRegisters(const Registers& a, const Registers& b) {
  return a.ax == b.ax && a.bx == b.bx && a.cx == b.cx && a.dx == b.dx && a.si == b.si && a.di == b.di &&
         a.ds == b.ds && a.es == b.es && a.flags == b.flags;
}

}  // namespace

TEST(MouseService, FunctionsAnswerInTheirRegistersAndKeepTheOthers) {
  // The pointer at (123, 45) with the left button down, limits 0..639 and 0..399, cursor hidden.
  const Pointer start{123, 45, 0, 639, 0, 399, 0};
  struct Case {
    const char* what;
    Registers in, out;
    Pointer after;
  };
  const Case cases[] = {
      {"0 reset", Regs(0, 0x1111, 0x2222, 0x3333), Regs(0xFFFF, 0x1111, 0x2222, 0x3333), start},
      {"1 show cursor", Regs(1, 7, 8, 9), Regs(1, 7, 8, 9), {123, 45, 0, 639, 0, 399, 1}},
      {"2 hide cursor", Regs(2, 7, 8, 9), Regs(2, 7, 8, 9), start},
      {"3 position and buttons", Regs(3, 7, 8, 9), Regs(3, 1, 123, 45), start},
      {"4 set position", Regs(4, 7, 200, 0xFFFB), Regs(4, 7, 200, 0xFFFB), {200, -5, 0, 639, 0, 399, 0}},
      {"5 press information", Regs(5, 7, 8, 9), Regs(1, 0, 123, 45), start},
      {"6 release information", Regs(6, 7, 8, 9), Regs(1, 0, 123, 45), start},
      {"7 horizontal limits", Regs(7, 7, 10, 500), Regs(7, 7, 10, 500), {123, 45, 10, 500, 0, 399, 0}},
      {"8 vertical limits", Regs(8, 7, 20, 300), Regs(8, 7, 20, 300), {123, 45, 0, 639, 20, 300, 0}},
      {"9 unknown", Regs(9, 7, 8, 9), Regs(9, 7, 8, 9), start},
      {"0x24 unknown", Regs(0x24, 7, 8, 9), Regs(0x24, 7, 8, 9), start},
      {"0xFFFF unknown", Regs(0xFFFF, 7, 8, 9), Regs(0xFFFF, 7, 8, 9), start},
  };
  for (const Case& c : cases) {
    FreshMouse();
    PressAndDeliver(true, false);
    MouseSetPos(start.x, start.y);
    Registers r = c.in;
    Int86(0x33, r);
    EXPECT_TRUE(SameRegisters(r, c.out)) << c.what << ": ax " << r.ax << " bx " << r.bx << " cx " << r.cx
                                         << " dx " << r.dx;
    EXPECT_EQ(CurrentPointer(), c.after) << c.what;
  }
}

TEST(MouseService, ShowThenHideCursor) {
  FreshMouse();
  Registers r = Regs(1, 0, 0, 0);
  Int86(0x33, r);
  EXPECT_EQ(MouseState.cursorFlag, 1);
  r = Regs(2, 0, 0, 0);
  Int86(0x33, r);
  EXPECT_EQ(MouseState.cursorFlag, 0);
}

TEST(MouseService, MasksTheMouseInterruptWhileItWorks) {
  FreshMouse();
  PortSpy spy;
  spy.WatchMouseDriverPorts();
  Registers r = Regs(3, 0, 0, 0);
  Int86(0x33, r);
  std::vector<uint8_t> masks = spy.ValuesWrittenTo(0x0A);
  ASSERT_EQ(masks.size(), 2u);
  EXPECT_TRUE(masks[0] & 0x20) << "masked on entry";
  EXPECT_FALSE(masks[1] & 0x20) << "unmasked on the way out";
  EXPECT_EQ(masks[0] & ~0x20, masks[1]) << "the other lines are left as they were";
}

TEST(MouseService, LimitsSetThroughTheServiceHoldTheHandler) {
  FreshMouse();
  MouseSetPos(50, 50);
  Registers r = Regs(7, 0, 40, 60);
  Int86(0x33, r);
  r = Regs(8, 0, 45, 55);
  Int86(0x33, r);
  MoveAndDeliver(30, -30);
  EXPECT_EQ(MouseState.MouseX, 60);
  EXPECT_EQ(MouseState.MouseY, 45);
}
