// The collision events of the levels above 1, raised by drags through the stand-in mouse and by
// the script's moves: rectangles for in, out, stillin and stillout, opaque pixels for collide and
// apart, once per step that changes a position, and none of them at level 1.
#include <functional>

#include "fkiss/fkiss_fixture.h"
#include "tick/timer_hook.h"

namespace {

using namespace fkiss_fixture;

// Three objects on a 448 x 320 playfield, one cel each (cel i + 1 is object #i):
//   #0 MOVER.CEL  6 x 6 filled, colour 1, at (20, 100)
//   #1 WALL.CEL   30 x 30 filled, colour 2, at (100, 97)
//   #2 RING.CEL   40 x 40, a frame 2 pixels wide in colour 3 around a transparent inside, at (250, 83):
//                 its inside is x 252-287, y 85-120, where the mover fits without touching it.
kw::KissSet CollisionSet(const std::vector<std::string>& lines) {
  kw::KissSet set;
  set.cnfName = "CO.CNF";
  set.cnf.Playfield(448, 320).Palette("P.KCF");
  set.AddPalette("P.KCF", kw::Palette::Make(24, 16, 1, [](int, int c) {
    return kw::Rgb{static_cast<uint8_t>(c * 16), 0, static_cast<uint8_t>(255 - c * 16)};
  }));
  set.cnf.Cel({.object = 0, .file = "MOVER.CEL"});
  set.cnf.Cel({.object = 1, .file = "WALL.CEL"});
  set.cnf.Cel({.object = 2, .file = "RING.CEL"});
  set.AddCel("MOVER.CEL", kw::Cel::Filled(4, 6, 6, 1));
  set.AddCel("WALL.CEL", kw::Cel::Filled(4, 30, 30, 2));
  kw::Cel ring = kw::Cel::Filled(4, 40, 40, 0);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (x < 2 || x >= 38 || y < 2 || y >= 38) ring.At(x, y) = 3;
  set.AddCel("RING.CEL", ring);
  const std::vector<kw::Position> positions = {{20, 100}, {100, 97}, {250, 83}};
  set.cnf.Set(0, positions);
  set.cnf.Fkiss("EventHandler");
  for (const std::string& line : lines) set.cnf.Fkiss(line);
  return set;
}

// The playfield lies at (96, 80) on the screen; the mover is caught at its centre.
constexpr int kMoverGrabX = 96 + 20 + 3, kMoverGrabY = 80 + 100 + 3;
constexpr int kWallX = 96 + 100 + 15, kWallY = 80 + 97 + 15;

struct Raised {
  uint16_t event, pair;
  friend bool operator==(const Raised&, const Raised&) = default;
};
std::ostream& operator<<(std::ostream& os, const Raised& r) { return os << "{" << r.event << ", " << r.pair << "}"; }

using Input = std::function<void(InputScript&)>;

// Catches the mover, moves it by each step in turn (one drag step each), and lets go.
Input DragMover(std::vector<std::pair<int, int>> steps) {
  return [steps](InputScript& s) {
    s.Move(50, kMoverGrabX - kPointerX, kMoverGrabY - kPointerY).Buttons(100, true, false);
    for (const auto& [dx, dy] : steps) s.Move(50, dx, dy);
    s.Buttons(50, false, false);
  };
}
std::vector<std::pair<int, int>> Steps(int count, int dx) { return std::vector<std::pair<int, int>>(count, {dx, 0}); }

// Catches the mover, puts it on the wall, waits 400 ms holding it there, and moves it 10 pixels on.
Input DragOntoTheWallAndWait() {
  return [](InputScript& s) {
    s.Move(50, kMoverGrabX - kPointerX, kMoverGrabY - kPointerY).Buttons(100, true, false);
    s.Move(50, 80, 0).After(400, [] {}).Move(50, 10, 0).Buttons(50, false, false);
  };
}

Input ClickWall() {
  return [](InputScript& s) {
    s.Move(50, kWallX - kPointerX, kWallY - kPointerY).Buttons(100, true, false).Buttons(50, false, false);
  };
}

struct CollisionCase {
  const char* what;
  const char* level;  // null: the default
  std::vector<std::string> lines;
  Input input;
  int moverX;  // where the mover ends, in playfield x
  std::vector<Raised> events;
};

void PrintTo(const CollisionCase& c, std::ostream* os) { *os << c.what; }

class CollisionTable : public FkissTest, public ::testing::WithParamInterface<CollisionCase> {};

TEST_P(CollisionTable, RaisesTheEventsOfEachMove) {
  const CollisionCase& c = GetParam();
  TimerHookRemove();
  ASSERT_NO_FATAL_FAILURE(Start(CollisionSet(c.lines), kMode640x480, kViewerFlagsAtStart, AtLevel(c.level)));
  RecordTimedEvents();
  c.input(script);
  script.Key(100, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  EXPECT_TRUE(script.Done());

  EXPECT_EQ(ObjectTable[1].x[0] - ViewLeft, c.moverX) << "the mover's place";
  std::vector<Raised> collisions;
  for (const Timed& t : timedEvents) {
    if (t.event >= kEventLeftSide && t.event <= kEventApart) collisions.push_back({t.event, t.argument});
  }
  EXPECT_EQ(collisions, c.events);
}

// Pairs are numbered in the order the script declares them.
const std::vector<std::string> kAllOnTheWall = {
    "in(#0,#1) debug(\"in\")",           "out(#0,#1) debug(\"out\")",     "stillin(#0,#1) debug(\"stillin\")",
    "collide(#0,#1) debug(\"collide\")", "apart(#0,#1) debug(\"apart\")", "leftside(#0,#1) debug(\"left\")"};
const std::vector<std::string> kAllOnTheRing = {"in(#0,#2) nop()", "out(#0,#2) nop()", "collide(#0,#2) nop()",
                                                "apart(#0,#2) nop()"};

INSTANTIATE_TEST_SUITE_P(
    Moves, CollisionTable,
    ::testing::Values(
        // The mover's x runs 30, 40, ..., 160; it overlaps the wall (x 100-129) at 100, 110 and 120.
        CollisionCase{"a drag across the wall: collide and in once, stillin on each step inside, then apart and out",
                      nullptr, kAllOnTheWall, DragMover(Steps(14, 10)), 160,
                      {{kEventCollide, 3}, {kEventIn, 0}, {kEventStillIn, 2}, {kEventStillIn, 2}, {kEventStillIn, 2},
                       {kEventApart, 4}, {kEventOut, 1}}},
        CollisionCase{"at level 1 the same drag raises none of them", "1", kAllOnTheWall, DragMover(Steps(14, 10)),
                      160, {}},
        CollisionCase{"stillout on every step that ends away from the wall", nullptr, {"stillout(#0,#1) nop()"},
                      DragMover(Steps(3, 10)), 50, {{kEventStillOut, 0}, {kEventStillOut, 0}, {kEventStillOut, 0}}},
        CollisionCase{"into the ring's inside the rectangles meet but no pixels: in without collide; then its "
                      "frame is touched and left, and the ring left",
                      nullptr, kAllOnTheRing, DragMover({{220, 0}, {20, 0}, {25, 0}, {-25, 0}, {60, 0}}), 320,
                      {{kEventIn, 0}, {kEventCollide, 2}, {kEventApart, 3}, {kEventOut, 1}}},
        CollisionCase{"a pair written the other way round is raised by a move of either target", nullptr,
                      {"in(#1,#0) nop()"}, DragMover(Steps(8, 10)), 100, {{kEventIn, 0}}},
        CollisionCase{"a cel hidden in the set view takes no part: over it, the mover is out, not in", nullptr,
                      {"initialize() unmap(#1)", "in(#0,#1) nop()", "stillout(#0,#1) nop()"}, DragMover(Steps(1, 90)),
                      110, {{kEventStillOut, 1}}},
        CollisionCase{"a step that does not move the mover tests nothing", nullptr, {"stillout(#0,#1) nop()"},
                      DragMover({{0, 0}, {10, 0}}), 30, {{kEventStillOut, 0}}},
        CollisionCase{"the wall hidden by an alarm while the mover is on it: the next step is out, with no out event",
                      nullptr, {"press(#0) timer(1,200)", "alarm(1) unmap(#1)", "in(#0,#1) nop()", "out(#0,#1) nop()"},
                      DragOntoTheWallAndWait(), 110, {{kEventIn, 0}}},
        CollisionCase{"the wall moved away from the held mover by an alarm: stillout for its move, and for the next step",
                      nullptr, {"press(#0) timer(1,200)", "alarm(1) move(#1,-90,0)", "in(#0,#1) nop()",
                                "stillout(#0,#1) nop()"},
                      DragOntoTheWallAndWait(), 110, {{kEventIn, 0}, {kEventStillOut, 1}, {kEventStillOut, 1}}},
        CollisionCase{"MOVE raises the events of the place it reaches, inside the handler that moved",
                      nullptr, {"press(#1) move(#0,80,0)", "in(#0,#1) nop()"}, ClickWall(), 100, {{kEventIn, 0}}},
        CollisionCase{"movebyx next to the wall's left edge: edges that touch do not overlap", nullptr,
                      {"press(#1) movebyx(#0,#1,-6)", "in(#0,#1) nop()", "stillout(#0,#1) nop()"}, ClickWall(), 94,
                      {{kEventStillOut, 1}}},
        CollisionCase{"movebyx onto the wall's edge column overlaps", nullptr,
                      {"press(#1) movebyx(#0,#1,-5)", "in(#0,#1) nop()", "collide(#0,#1) nop()"}, ClickWall(), 95,
                      {{kEventCollide, 1}, {kEventIn, 0}}}));

// A collision handler runs inside the move that raised it: the press handler's next action sees
// what the IN handler did.
TEST_F(FkissTest, ACollisionHandlerRunsBeforeTheRestOfTheMovingHandler) {
  TimerHookRemove();
  ASSERT_NO_FATAL_FAILURE(Start(CollisionSet({"press(#1) move(#0,80,0) debug(\"after the move\")",
                                              "in(#0,#1) debug(\"in\") move(#2,0,10)"}),
                                kMode640x480));
  ClickWall()(script);
  script.Key(100, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  EXPECT_NE(Out().find("in\nafter the move\n"), std::string::npos) << Out();
  EXPECT_EQ(ObjectTable[3].y[0] - ViewTop, 93) << "the IN handler moved the ring";
}

// letinside and letcollide test two targets where they lie at that moment, by rectangles and by
// opaque pixels, raising nothing; the begin handler moves the mover first where a row asks.
struct OneOffCase {
  const char* what;
  const char* level;
  const char* script;
  const char* out;  // what the script's DEBUG prints, in order
};

void PrintTo(const OneOffCase& c, std::ostream* os) { *os << c.what; }

class OneOffTests : public FkissTest, public ::testing::WithParamInterface<OneOffCase> {};

TEST_P(OneOffTests, SayWhetherTheTargetsMeetNow) {
  const OneOffCase& c = GetParam();
  TimerHookRemove();
  ASSERT_NO_FATAL_FAILURE(Start(CollisionSet({c.script, "in(#0,#1) debug(\"in raised\")"}), kMode640x480,
                                kViewerFlagsAtStart, AtLevel(c.level)));
  script.Key(100, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  const std::string out = Out();
  const size_t from = out.find("Screen size");
  EXPECT_NE(out.find(c.out, from == std::string::npos ? 0 : from), std::string::npos) << out;
}

// The mover at (20, 100) is apart from everything; moved by 80 it lies on the wall; moved by 240 it
// lies in the ring's transparent inside, where the rectangles meet and no pixels do.
INSTANTIATE_TEST_SUITE_P(
    LetTests, OneOffTests,
    ::testing::Values(
        OneOffCase{"apart: both 0", "3",
                   "begin() letinside(I,#0,#1) letcollide(C,\"MOVER.CEL\",\"WALL.CEL\") ifequal(I,0) debug(\"i0\") "
                   "endif() ifequal(C,0) debug(\"c0\") endif()",
                   "i0\nc0\n"},
        OneOffCase{"on the wall: both 1, and the move's own in is raised", "3",
                   "begin() move(#0,80,0) letinside(I,#0,#1) letcollide(C,\"MOVER.CEL\",\"WALL.CEL\") "
                   "ifequal(I,1) debug(\"i1\") endif() ifequal(C,1) debug(\"c1\") endif()",
                   "in raised\ni1\nc1\n"},
        OneOffCase{"inside the ring: the rectangles meet, the pixels do not", "3",
                   "begin() move(#0,240,0) letinside(I,#0,#2) letcollide(C,\"MOVER.CEL\",\"RING.CEL\") "
                   "ifequal(I,1) debug(\"i1\") endif() ifequal(C,0) debug(\"c0\") endif()",
                   "i1\nc0\n"},
        OneOffCase{"at level 4 a variable may name the object", "4",
                   "begin() let(W,1) move(#0,80,0) letcollide(C,#0,W) ifequal(C,1) debug(\"c1\") endif()",
                   "c1\n"},
        OneOffCase{"below level 3 the words are unknown", "2.1",
                   "begin() let(I,5) letinside(I,#0,#0) debug(\"went on\")", "went on\n"}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
