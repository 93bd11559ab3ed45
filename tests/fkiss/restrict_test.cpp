// Ranges a script confines objects to, on tables of scripts and of a drag through the stand-in
// mouse: the move into the range at once, script moves and drags that stop at its ends, the range
// removed again, the playfield that still holds, variables for every argument, and the words
// unknown below level 4.
#include "fkiss/fkiss_fixture.h"
#include "fkiss/fkiss_variables.h"

namespace {

using namespace fkiss_fixture;

struct RestrictCase {
  const char* what;
  const char* level;
  std::vector<std::string> lines;
  std::string out;
  std::vector<Place> places;
  std::vector<std::pair<char, int>> vars = {};  // single-letter variables afterwards
};

void PrintTo(const RestrictCase& c, std::ostream* os) { *os << c.what; }

class Restrictions : public FkissTest, public ::testing::WithParamInterface<RestrictCase> {};

TEST_P(Restrictions, KeepTheObjectInItsRange) {
  const RestrictCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load(c.lines, kViewerFlagsAtStart, AtLevel(c.level)));
  const size_t before = Out().size();
  FkissRaise(kEventBegin, 0);
  EXPECT_EQ(Out().substr(before), c.out);
  EXPECT_EQ(Places(), c.places);
  for (const auto& [letter, value] : c.vars) EXPECT_EQ(VariableValues[letter - 'A'], value) << letter;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Restrictions,
    ::testing::Values(
        RestrictCase{"an object outside its new range moves to its nearer end at once", "4",
                     {"begin() restrictx(#0,30,40) restricty(#2,0,50) restrictx(#3,0,100)"}, "",
                     With({{0, {30, 10}}, {2, {200, 50}}, {3, {100, 200}}})},
        RestrictCase{"one inside its range stays where it is", "4", {"begin() restrictx(#0,0,10) restricty(#0,10,20)"},
                     "", kStart},
        RestrictCase{"script moves stop at the ends, each axis on its own", "4",
                     {"begin() restrictx(#0,0,50) restricty(#0,5,30) move(#0,100,100) move(#1,100,100)",
                      "restrictx(#2,150,250) move(#2,-100,-50)"},
                     "", With({{0, {50, 30}}, {1, {160, 110}}, {2, {150, 50}}})},
        RestrictCase{"moveto, movebyx, movebyy and moverandx keep it", "4",
                     {"begin() restrictx(#0,20,40) restricty(#0,20,40) moveto(#0,0,300) letobjectx(X,#0)",
                      "letobjecty(Y,#0) movebyx(#0,#3,0) movebyy(#0,#3,0) letobjectx(U,#0) letobjecty(V,#0)",
                      "moverandx(#0,-99,-99) letobjectx(R,#0)"},
                     "", With({{0, {20, 40}}}), {{'X', 20}, {'Y', 40}, {'U', 40}, {'V', 40}, {'R', 20}}},
        RestrictCase{"movetorand lands inside the range", "4",
                     {"begin() restrictx(#0,25,25) restricty(#0,33,33) movetorand(#0)"}, "", With({{0, {25, 33}}})},
        RestrictCase{"min above max removes the range of that axis only", "4",
                     {"begin() restrictx(#0,0,20) restricty(#0,0,20) restrictx(#0,1,0) move(#0,100,100)"}, "",
                     With({{0, {110, 20}}})},
        RestrictCase{"a range past the playfield gives way to its edge", "4",
                     {"begin() restrictx(#2,300,1000) move(#2,1000,0) restricty(#3,-50,-20)"}, "",
                     With({{2, {418, 100}}, {3, {300, 0}}})},
        RestrictCase{"every argument may be a variable", "4",
                     {"begin() let(O,2) let(L,210) let(H,220) restrictx(O,L,H) add(H,L,-1) restricty(O,H,L)"}, "",
                     With({{2, {210, 209}}})},
        RestrictCase{"a variable that names no object confines nothing", "4",
                     {"begin() let(O,9) restrictx(O,0,0) debug(\"on\")"}, "on\n", kStart},
        RestrictCase{"the move into the range raises its collision events", "4",
                     {"begin() restrictx(#0,50,60)", "in(#0,#1) debug(\"in\")"}, "in\n", With({{0, {50, 10}}})},
        RestrictCase{"a child follows its parent only as far as its own range lets it", "4",
                     {"begin() attach(#1,#0) restrictx(#1,60,70) move(#0,30,0)"}, "",
                     With({{0, {40, 10}}, {1, {70, 10}}})},
        RestrictCase{"at level 3 the words are unknown", "3",
                     {"begin() restrictx(#0,30,40) restricty(#0,30,40) move(#0,100,100) debug(\"on\")"}, "on\n",
                     With({{0, {110, 110}}})}));
// Drags of #2 (30 x 30 at (200, 100)) through the stand-in's mouse in the viewer's loop; the
// pointer starts at the screen's centre.
struct DragCase {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::pair<int, int>> steps;
  std::vector<Place> places;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.what; }

class RestrictedDrags : public FkissTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(RestrictedDrags, StopAtTheRange) {
  const DragCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load(c.lines, kViewerFlagsAtStart, AtLevel("4")));
  script.Move(50, kCel4X - kPointerX, kCel4Y - kPointerY).Buttons(100, true, false);
  for (const auto& [dx, dy] : c.steps) script.Move(50, dx, dy);
  script.Buttons(50, false, false).Key(100, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(Places(), c.places);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, RestrictedDrags,
    ::testing::Values(
        DragCase{"the drag stops at the range's end while the other axis follows the pointer",
                 {"begin() restrictx(#2,190,215)"}, {{10, 5}, {10, 5}, {10, 5}}, With({{2, {215, 115}}})},
        DragCase{"and follows the pointer again once it comes back inside", {"begin() restricty(#2,90,105)"},
                 {{0, 20}, {3, -17}}, With({{2, {203, 103}}})},
        DragCase{"a range set by the catch holds the drag it began", {"catch(#2) restrictx(#2,200,200)"},
                 {{10, 10}}, With({{2, {200, 110}}})},
        DragCase{"a child dragged with its parent stops at its own range",
                 {"begin() attach(#3,#2) restrictx(#3,300,305)"}, {{10, 0}}, With({{2, {210, 100}}, {3, {305, 200}}})}));

}  // namespace
