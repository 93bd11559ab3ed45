// The left button in the viewer's loop: a press on a cel drags its object, a press where no cel
// shows starts nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "display/screen.h"
#include "fkiss/fkiss.h"
#include "viewer/viewer_fixture.h"
#include "viewer/viewer_loop.h"

namespace {

std::vector<uint16_t> raised;

struct LoopCase {
  const char* what;
  int pressX, pressY;  // screen point
  int dx, dy;          // where the block ends up
  bool dragged;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.what; }

class LeftButton : public ViewerTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LeftButton, DragsTheObjectUnderThePointer) {
  const LoopCase& c = GetParam();
  // On 640 x 480 the playfield's origin lies at (96, 80): the block covers (196, 180) to (235, 209).
  // The driver's and the cursor's records outlive machines: a driver left hooked to an earlier
  // machine would not hook this one, and a cursor left showing would put its pixels back here.
  MouseState = MouseStateRecord{};
  CursorState = SoftwareCursor{};
  ASSERT_NO_FATAL_FAILURE(Start(BlockSet(448, 320, {{100, 100, 40, 30, 3}}), kMode640x480));
  raised.clear();
  FkissRaiseObserver = [](uint16_t event, uint16_t) { raised.push_back(event); };
  // The pointer starts at the screen's centre.
  script.Move(30, c.pressX - 320, c.pressY - 240)
      .Buttons(50, true, false)
      .Move(50, 20, 10)
      .Buttons(50, false, false)
      .Key(50, kKeyEsc);
  script.Play();

  ASSERT_NO_THROW(RunViewer());

  EXPECT_TRUE(script.Done());
  EXPECT_EQ(ObjectTable[1].x[0], 196 + c.dx) << c.what;
  EXPECT_EQ(ObjectTable[1].y[0], 180 + c.dy) << c.what;
  EXPECT_EQ(MonitorIndexAt(196 + c.dx, 180 + c.dy), 3) << c.what;
  const bool caught = std::find(raised.begin(), raised.end(), kEventCatch) != raised.end();
  const bool released = std::find(raised.begin(), raised.end(), kEventRelease) != raised.end();
  EXPECT_EQ(caught, c.dragged) << c.what;
  EXPECT_EQ(released, c.dragged) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Loop, LeftButton,
                         ::testing::Values(LoopCase{"on the block", 206, 190, 20, 10, true},
                                           LoopCase{"beside the block", 150, 190, 0, 0, false}));

}  // namespace
