// Attachment at level 4 on tables of scripts and of drags through the stand-in mouse: children
// that follow their parent's moves and drags (their children too), glued children that stay when
// dragged, attached ones that come loose, the detached event, the reads of the links, variables
// that name objects, and the words unknown below level 4.
#include "fkiss/fkiss_fixture.h"
#include "fkiss/fkiss_variables.h"

namespace {

using namespace fkiss_fixture;

constexpr int kA = 0, kB = 1, kC = 2;

struct ScriptCase {
  const char* what;
  const char* level;
  std::vector<std::string> lines;
  std::string out;             // what BEGIN's handler and the handlers it raises write
  std::vector<Place> places;   // of #0 to #3 afterwards
  std::vector<int32_t> abc;    // A, B and C afterwards; unchecked when empty
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.what; }

class AttachScripts : public FkissTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(AttachScripts, MovesAndReadsTheLinks) {
  const ScriptCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load(c.lines, kViewerFlagsAtStart, AtLevel(c.level)));
  const size_t before = Out().size();
  FkissRaise(kEventBegin, 0);
  EXPECT_EQ(Out().substr(before), c.out);
  EXPECT_EQ(Places(), c.places);
  if (!c.abc.empty()) {
    EXPECT_EQ((std::vector<int32_t>{VariableValues[kA], VariableValues[kB], VariableValues[kC]}), c.abc);
  }
}

const std::string kDetachedLines = "detached(#1) debug(\"detached 1\")";

INSTANTIATE_TEST_SUITE_P(
    Moves, AttachScripts,
    ::testing::Values(
        ScriptCase{"an attached child follows its parent's move", "4", {"begin() attach(#1,#0) move(#0,5,7)"}, "",
                   With({{0, {15, 17}}, {1, {65, 17}}}), {}},
        ScriptCase{"a glued one too", "4", {"begin() glue(#1,#0) move(#0,5,7)"}, "",
                   With({{0, {15, 17}}, {1, {65, 17}}}), {}},
        ScriptCase{"the parent does not follow its child", "4", {"begin() attach(#1,#0) move(#1,5,7)"}, "",
                   With({{1, {65, 17}}}), {}},
        ScriptCase{"grand-children follow too", "4", {"begin() attach(#1,#0) attach(#2,#1) move(#0,5,0)"}, "",
                   With({{0, {15, 10}}, {1, {65, 10}}, {2, {205, 100}}}), {}},
        ScriptCase{"a child moved by the script stays attached at its new distance", "4",
                   {"begin() attach(#1,#0) move(#1,10,0) move(#0,5,0)", kDetachedLines}, "",
                   With({{0, {15, 10}}, {1, {75, 10}}}), {}},
        ScriptCase{"moveto, movebyx and movebyy carry the child", "4",
                   {"begin() attach(#1,#0) moveto(#0,100,50) movebyx(#0,#2,-50) movebyy(#0,#2,10)"}, "",
                   With({{0, {150, 110}}, {1, {200, 110}}}), {}},
        ScriptCase{"a child is kept inside the playfield, and then keeps its place there", "4",
                   {"begin() attach(#3,#0) move(#0,200,0) move(#0,-10,0)"}, "",
                   With({{0, {200, 10}}, {3, {418, 200}}}), {}},
        ScriptCase{"detach breaks the link and raises detached for the child", "4",
                   {"begin() attach(#1,#0) detach(#1) move(#0,5,0)", kDetachedLines,
                    "detached(#0) debug(\"detached 0\")"},
                   "detached 1\n", With({{0, {15, 10}}}), {}},
        ScriptCase{"attached to another parent, it comes loose from the first", "4",
                   {"begin() attach(#1,#0) attach(#1,#2) move(#0,5,0) move(#2,0,5)", kDetachedLines}, "detached 1\n",
                   With({{0, {15, 10}}, {1, {60, 15}}, {2, {200, 105}}}), {}},
        ScriptCase{"glued to the same parent it only changes its kind: nothing comes loose", "4",
                   {"begin() attach(#1,#0) glue(#1,#0) move(#0,5,0)", kDetachedLines}, "",
                   With({{0, {15, 10}}, {1, {65, 10}}}), {}},
        ScriptCase{"detach of an object that follows none raises nothing", "4",
                   {"begin() detach(#1) debug(\"on\")", kDetachedLines}, "on\n", kStart, {}},
        ScriptCase{"an attachment that would make a circle is refused", "4",
                   {"begin() attach(#1,#0) attach(#2,#1) attach(#0,#2) move(#2,0,5)"}, "",
                   With({{2, {200, 105}}}), {}},
        ScriptCase{"an object is not attached to itself", "4", {"begin() attach(#0,#0) move(#0,5,0) debug(\"on\")"},
                   "on\n", With({{0, {15, 10}}}), {}},
        ScriptCase{"variables name the objects of attach and of move", "4",
                   {"begin() let(P,0) let(K,1) attach(K,P) move(P,5,0)"}, "", With({{0, {15, 10}}, {1, {65, 10}}}),
                   {}},
        ScriptCase{"a variable that names no object: the action is passed over, the handler goes on", "4",
                   {"begin() let(K,9) attach(K,#0) let(M,-1) move(M,5,0) move(#0,5,0) debug(\"on\")"}, "on\n",
                   With({{0, {15, 10}}}), {}},
        ScriptCase{"at level 3 the words are unknown: nothing follows", "3",
                   {"begin() attach(#1,#0) glue(#2,#0) move(#0,5,0) letchild(A,#0) debug(\"on\")"}, "on\n",
                   With({{0, {15, 10}}}), {0, 0, 0}}));

INSTANTIATE_TEST_SUITE_P(
    Reads, AttachScripts,
    ::testing::Values(
        ScriptCase{"letchild gives the lowest-numbered child, letsibling the next, then -1", "4",
                   {"begin() attach(#3,#0) attach(#2,#0) attach(#1,#0) letchild(A,#0) letsibling(B,A) letsibling(C,#3)"},
                   "", kStart, {1, 2, -1}},
        ScriptCase{"letparent; -1 for an object that follows none and for a childless one's child", "4",
                   {"begin() attach(#2,#1) letparent(A,#2) letparent(B,#1) letchild(C,#2)"}, "", kStart,
                   {1, -1, -1}},
        ScriptCase{"every read is -1 before anything was attached", "4",
                   {"begin() let(A,7) let(B,7) let(C,7) letchild(A,#0) letparent(B,#0) letsibling(C,#0)"}, "",
                   kStart, {-1, -1, -1}},
        ScriptCase{"after detach the child has no parent and the parent no child", "4",
                   {"begin() attach(#1,#0) detach(#1) letparent(A,#1) letchild(B,#0) letsibling(C,#1)"}, "", kStart,
                   {-1, -1, -1}},
        ScriptCase{"a read of a variable that names no object is -1", "4",
                   {"begin() attach(#1,#0) let(N,-1) letchild(A,N) let(A0,0) letchild(B,A0) letparent(C,B)"}, "",
                   kStart, {-1, 1, 0}},
        ScriptCase{"the detached handler may read the links it left", "4",
                   {"begin() attach(#1,#0) attach(#1,#2)", "detached(#1) letparent(A,#1) letchild(B,#0)"}, "", kStart,
                   {-1, -1, 0}}));

INSTANTIATE_TEST_SUITE_P(
    Never, AttachScripts,
    ::testing::Values(
        ScriptCase{"never's actions run nowhere", "3", {"begin() debug(\"a\")", "never() debug(\"parked\") move(#0,5,0)"},
                   "a\n", kStart, {}},
        ScriptCase{"at level 2 never is unknown: its actions join the handler before it", "2",
                   {"begin() debug(\"a\")", "never() debug(\"parked\")"}, "a\nparked\n", kStart, {}},
        ScriptCase{"detached naming no object still ends the handler before it", "4",
                   {"begin() debug(\"a\")", "detached(#9) debug(\"parked\")"}, "a\n", kStart, {}}));

// A script move of a parent redraws its child at the place it left and the place it reached.
TEST_F(FkissTest, AScriptMoveRedrawsTheChildsOldAndNewPlaces) {
  ASSERT_NO_FATAL_FAILURE(Load({"press(#0) attach(#3,#0) move(#0,0,30)"}, kViewerFlagsAtStart, AtLevel("4")));
  RecordComposeCalls();
  FkissRaise(kEventPress, 1);
  ASSERT_EQ(Places()[3], (Place{300, 230}));
  auto covered = [](int x, int y, int w, int h) {
    for (const ComposeCall& c : composeCalls)
      if (c.x <= x && c.y <= y && c.x + c.w >= x + w && c.y + c.h >= y + h) return true;
    return false;
  };
  EXPECT_TRUE(covered(ViewLeft + 300, ViewTop + 200, 20, 20)) << "the place the child left";
  EXPECT_TRUE(covered(ViewLeft + 300, ViewTop + 230, 20, 20)) << "the place the child reached";
}

// Drags through the stand-in's mouse in the viewer's loop: the pointer starts at the screen's
// centre, and #2 (kCel4) or #3 (kCel5) is caught.
using Input = std::function<void(InputScript&)>;

Input Drag(int grabX, int grabY, std::vector<std::pair<int, int>> steps) {
  return [=](InputScript& s) {
    s.Move(50, grabX - kPointerX, grabY - kPointerY).Buttons(100, true, false);
    for (const auto& [dx, dy] : steps) s.Move(50, dx, dy);
    s.Buttons(50, false, false);
  };
}

struct DragCase {
  const char* what;
  std::vector<std::string> lines;
  Input input;
  std::string out;
  std::vector<Place> places;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.what; }

class AttachDrags : public FkissTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(AttachDrags, FollowAndComeLoose) {
  const DragCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load(c.lines, kViewerFlagsAtStart, AtLevel("4")));
  const size_t before = Out().size();
  c.input(script);
  script.Key(100, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(Out().substr(before), c.out);
  EXPECT_EQ(Places(), c.places);
}

const std::string kDetached3 = "detached(#3) debug(\"detached\")";
// After the drag, a script move of #3's parent shows whether #3 still follows it.
const std::string kMoveParentAtRelease = "release(#3) move(#2,0,10)";

INSTANTIATE_TEST_SUITE_P(
    Drags, AttachDrags,
    ::testing::Values(
        DragCase{"an attached child follows its parent's drag", {"begin() attach(#3,#2)", kDetached3},
                 Drag(kCel4X, kCel4Y, {{10, 5}, {10, 5}}), "", With({{2, {220, 110}}, {3, {320, 210}}})},
        DragCase{"grand-children follow it too", {"begin() attach(#3,#2) attach(#0,#3)"},
                 Drag(kCel4X, kCel4Y, {{10, 5}, {10, 5}}), "",
                 With({{0, {30, 20}}, {2, {220, 110}}, {3, {320, 210}}})},
        DragCase{"a glued child dragged stays glued", {"begin() glue(#3,#2)", kDetached3, kMoveParentAtRelease},
                 Drag(kCel5X, kCel5Y, {{10, 0}, {10, 0}}), "", With({{2, {200, 110}}, {3, {320, 210}}})},
        DragCase{"an attached child dragged away comes loose, raising detached once",
                 {"begin() attach(#3,#2)", kDetached3, kMoveParentAtRelease}, Drag(kCel5X, kCel5Y, {{10, 0}, {10, 0}}),
                 "detached\n", With({{2, {200, 110}}, {3, {320, 200}}})},
        DragCase{"a click that does not move the child leaves it attached",
                 {"begin() attach(#3,#2)", kDetached3, kMoveParentAtRelease}, Drag(kCel5X, kCel5Y, {}), "",
                 With({{2, {200, 110}}, {3, {300, 210}}})},
        DragCase{"a dragged child's own children follow it", {"begin() attach(#3,#2) attach(#0,#3)", kDetached3},
                 Drag(kCel5X, kCel5Y, {{-10, -10}}), "detached\n", With({{0, {0, 0}}, {3, {290, 190}}})},
        // #0 rides on #2 from x 10 to 50 and meets #1 (x 60-79) at the second step.
        DragCase{"a child's collision events are raised as it follows",
                 {"begin() attach(#0,#2)", "in(#0,#1) debug(\"in\")", "in(#2,#1) debug(\"parent in\")"},
                 Drag(kCel4X, kCel4Y, {{20, 0}, {20, 0}}), "in\n", With({{0, {50, 10}}, {2, {240, 100}}})}));

// The screen after a parent's drag: the child shows where it went and no longer where it was.
TEST_F(FkissTest, ADragRedrawsTheChildThatFollows) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() attach(#3,#2)"}, kViewerFlagsAtStart, AtLevel("4")));
  // #3 is 20 x 20 at screen (396, 280); moved down by 30 it leaves rows 280-309 and covers 310-329.
  uint8_t childBefore = 0, backgroundBefore = 0, leftAfter = 0, reachedAfter = 0;
  script.After(200, [&] {
    childBefore = Pixel(405, 285);
    backgroundBefore = Pixel(405, 325);
  });
  Drag(kCel4X, kCel4Y, {{0, 15}, {0, 15}})(script);
  script.After(100, [&] {
    leftAfter = Pixel(405, 285);
    reachedAfter = Pixel(405, 325);
  });
  script.Key(100, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  ASSERT_EQ(Places()[3], (Place{300, 230}));
  ASSERT_NE(childBefore, backgroundBefore);
  EXPECT_EQ(reachedAfter, childBefore);
  EXPECT_EQ(leftAfter, backgroundBefore);
}

}  // namespace
