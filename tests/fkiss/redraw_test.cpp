// What a handler composes: the areas its actions changed, clipped to the playfield and merged
// into at most two ComposeRect calls, checked call by call on a table of rectangle pairs and on
// handlers run by their events.
#include "screen/display_modes.h"
#include "fkiss/dirty_rect.h"
#include "fkiss/fkiss_fixture.h"

namespace {

using namespace fkiss_fixture;

// Edges as DirtyRect::Add takes them: left, top, right, bottom, inclusive.
struct Edges {
  int16_t l, t, r, b;
};

struct MergeCase {
  const char* what;
  std::vector<Edges> fresh, old;  // added in turn to the new and the old rectangle
  std::vector<ComposeCall> calls;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.what; }

class MergeTable : public ::testing::TestWithParam<MergeCase> {};

// The playfield of 448 x 320 at (96, 80) on 640 x 480: columns 96 to 543, rows 80 to 399.
TEST_P(MergeTable, ComposesTheUnionOrEachRectangle) {
  const MergeCase& c = GetParam();
  ScreenWidth = 640;
  ScreenHeight = 480;
  ViewLeft = 96;
  ViewTop = 80;
  PlayfieldWidth = 448;
  PlayfieldHeight = 320;
  DirtyRect fresh, old;
  for (const Edges& e : c.fresh) fresh.Add(e.l, e.t, e.r, e.b);
  for (const Edges& e : c.old) old.Add(e.l, e.t, e.r, e.b);
  RecordComposeCalls();

  RedrawDirty(fresh, old);

  EXPECT_EQ(composeCalls, c.calls) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, MergeTable,
    ::testing::Values(
        MergeCase{"both empty: nothing", {}, {}, {}},
        MergeCase{"only the new one", {{100, 100, 119, 109}}, {}, {{100, 100, 20, 10}}},
        MergeCase{"only the old one", {}, {{300, 200, 309, 229}}, {{300, 200, 10, 30}}},
        MergeCase{"overlapping: their union once", {{100, 100, 119, 119}}, {{105, 103, 124, 122}},
                  {{100, 100, 25, 23}}},
        MergeCase{"the old one's left edge as far off as the new one is wide less one: merged",
                  {{100, 100, 119, 119}}, {{119, 100, 138, 119}}, {{100, 100, 39, 20}}},
        MergeCase{"one column further: each on its own, the new one first", {{100, 100, 119, 119}},
                  {{120, 100, 139, 119}}, {{100, 100, 20, 20}, {120, 100, 20, 20}}},
        MergeCase{"the old one's top as far off as the new one is high less one: merged", {{100, 100, 119, 109}},
                  {{100, 109, 119, 118}}, {{100, 100, 20, 19}}},
        MergeCase{"one row further: each on its own", {{100, 100, 119, 109}}, {{100, 110, 119, 119}},
                  {{100, 100, 20, 10}, {100, 110, 20, 10}}},
        MergeCase{"the old one to the left and above: the distance counts either way", {{200, 150, 219, 169}},
                  {{185, 140, 204, 159}}, {{185, 140, 35, 30}}},
        MergeCase{"the distance is measured by the new one's size: a narrow new one in a wide old one",
                  {{200, 100, 204, 119}}, {{190, 100, 249, 119}}, {{200, 100, 5, 20}, {190, 100, 60, 20}}},
        MergeCase{"and the other way round one rectangle", {{190, 100, 249, 119}}, {{200, 100, 204, 119}},
                  {{190, 100, 60, 20}}},
        MergeCase{"far apart: each on its own", {{100, 100, 119, 119}}, {{400, 300, 419, 319}},
                  {{100, 100, 20, 20}, {400, 300, 20, 20}}},
        MergeCase{"areas added to one rectangle make one rectangle around all",
                  {{106, 90, 125, 109}, {396, 280, 415, 299}}, {}, {{106, 90, 310, 210}}},
        MergeCase{"clipped to the playfield on every side",
                  {{80, 70, 100, 90}, {530, 390, 560, 410}}, {}, {{96, 80, 448, 320}}}));

// Handlers run by their event on the fixture's set, laid out at (96, 80): each row's handler and
// what it composes.
struct HandlerCase {
  const char* what;
  std::vector<std::string> lines;
  uint16_t event, argument;
  std::vector<ComposeCall> calls;
  int object2X;  // where object #2 ends, in canvas columns
};

void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.what; }

class HandlerRedraw : public FkissTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerRedraw, ComposesAtMostTwoRectangles) {
  const HandlerCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load(c.lines));
  LayoutAndShow();
  RecordComposeCalls();

  FkissRaise(c.event, c.argument);

  EXPECT_EQ(composeCalls, c.calls) << c.what;
  EXPECT_EQ(ObjectTable[3].x[CurrentSet], c.object2X) << c.what;
}

// Cel 1 (#0) covers (106, 90) to (125, 109), cel 4 (#2) (296, 180) to (325, 209), cel 5 (#3)
// (396, 280) to (415, 299).
INSTANTIATE_TEST_SUITE_P(
    Handlers, HandlerRedraw,
    ::testing::Values(
        HandlerCase{"MAP on two cels far apart: one rectangle around both", {"press(#2) map(#0) map(#3)"},
                    kEventPress, 4, {{106, 90, 310, 210}}, 296},
        HandlerCase{"a MOVE by a few pixels: one rectangle around both places", {"press(#2) move(#2,5,3)"},
                    kEventPress, 4, {{296, 180, 35, 33}}, 301},
        HandlerCase{"a MOVE by the object's width: its new place, then its old one", {"press(#2) move(#2,30,0)"},
                    kEventPress, 4, {{326, 180, 30, 30}, {296, 180, 30, 30}}, 326},
        HandlerCase{"a MOVE past the right edge and on: the edge, then all the places it left",
                    {"press(#2) move(#2,1000,0) move(#2,5,0)"}, kEventPress, 4,
                    {{514, 180, 30, 30}, {296, 180, 248, 30}}, 514},
        HandlerCase{"UNMAP and MAP of the same cel: the cel once", {"release(#2) unmap(#2) map(#2)"}, kEventRelease,
                    4, {{296, 180, 30, 30}}, 296},
        HandlerCase{"ALTMAP twice: the cel once", {"alarm(3) altmap(#2) altmap(#2)"}, kEventAlarm, 3,
                    {{296, 180, 30, 30}}, 296},
        HandlerCase{"a handler that changes nothing shown composes nothing", {"press(#2) debug(\"x\") nop()"},
                    kEventPress, 4, {}, 296},
        HandlerCase{"INITIALIZE composes nothing: the full picture follows it", {"initialize() map(#0) move(#2,5,0)"},
                    kEventInitialize, 0, {}, 306}));

}  // namespace
