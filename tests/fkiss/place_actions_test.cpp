// The small reads and moves on tables of scripts: the places the configuration gave, the size of
// what an object shows, random steps kept inside the playfield, the dragged object through a drag
// of the stand-in mouse, and the window's words that are reported once.
#include "fkiss/fkiss_fixture.h"
#include "fkiss/fkiss_variables.h"

namespace {

using namespace fkiss_fixture;

struct PlaceCase {
  const char* what;
  const char* level;
  std::vector<std::string> lines;
  std::vector<std::pair<char, int>> vars;  // each variable's value after BEGIN
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

class PlaceReads : public FkissTest, public ::testing::WithParamInterface<PlaceCase> {};

// The set is loaded but not laid out: playfield and screen share their origin.
TEST_P(PlaceReads, LeaveTheValues) {
  const PlaceCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load(c.lines, kViewerFlagsAtStart, AtLevel(c.level)));
  FkissRaise(kEventBegin, 0);
  for (auto [letter, value] : c.vars) EXPECT_EQ(Var(letter), value) << letter;
}

// Objects: #0 20 x 20 at (10, 10); #1 at (60, 10) of B1 20 x 20 (views 0, 1) and B2 10 x 10 (views
// 0, 2); #2 30 x 30 at (200, 100); the playfield is 448 x 320.
INSTANTIATE_TEST_SUITE_P(
    Scripts, PlaceReads,
    ::testing::Values(
        PlaceCase{"letinitx and letinity give the configured place, wherever the object went",
                  "3", {"begin() move(#2,5,-7) letinitx(X,#2) letinity(Y,#2) letobjectx(A,#2) letobjecty(B,#2)"},
                  {{'X', 200}, {'Y', 100}, {'A', 205}, {'B', 93}}},
        PlaceCase{"the configured place of the current set view",
                  "3", {"begin() moveto(#0,1,2) changeset(1) letinitx(X,#0) letobjectx(A,#0) changeset(0)",
                        "letinitx(Y,#0) letobjectx(B,#0)"},
                  {{'X', 10}, {'A', 10}, {'Y', 10}, {'B', 1}}},
        PlaceCase{"a place held in a variable",
                  "3", {"begin() let(N,7) letinity(N,#1) add(M,N,1)"}, {{'N', 10}, {'M', 11}}},
        PlaceCase{"letwidth and letheight count the mapped cels of the current view; nothing shown is 0",
                  "4", {"begin() letwidth(W,#1) letheight(H,#1) unmap(\"b1.cel\") letwidth(V,#1) letheight(G,#1)",
                        "unmap(\"b2.cel\") letwidth(U,#1) letheight(F,#1)"},
                  {{'W', 20}, {'H', 20}, {'V', 10}, {'G', 10}, {'U', 0}, {'F', 0}}},
        PlaceCase{"in set view 2 object #1 shows only its small cel",
                  "4", {"begin() changeset(2) letwidth(W,#1) letheight(H,#1)"}, {{'W', 10}, {'H', 10}}},
        PlaceCase{"at level 3 letwidth is an unknown word",
                  "3", {"begin() let(W,5) letwidth(W,#1) let(A,1)"}, {{'W', 5}, {'A', 1}}},
        PlaceCase{"moverandx and moverandy step between their numbers, written either way round",
                  "3", {"begin() moverandx(#0,5,5) moverandy(#0,-3,-3) letobjectx(X,#0) letobjecty(Y,#0)",
                        "moverandx(#2,4,4) moverandx(#2,-4,-4) letobjectx(A,#2)"},
                  {{'X', 15}, {'Y', 7}, {'A', 200}}},
        PlaceCase{"a random step stays inside the playfield, as MOVE does",
                  "3", {"begin() moverandx(#2,1000,1000) moverandy(#2,-999,-999) letobjectx(X,#2) letobjecty(Y,#2)"},
                  {{'X', 448 - 30}, {'Y', 0}}},
        PlaceCase{"a step from variables", "3",
                  {"begin() let(L,-6) let(H,-6) moverandy(#2,L,H) letobjecty(Y,#2)"}, {{'Y', 94}}},
        PlaceCase{"letcatch outside a drag is -1", "3", {"begin() let(C,5) letcatch(C)"}, {{'C', -1}}}));

TEST_F(FkissTest, ARandomStepTakesBothEndsAndNothingBeyond) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() repeat(1,300)",
                                "label(1) moveto(#2,100,100) moverandx(#2,3,-2) letobjectx(X,#2)",
                                "iflessthan(X,98) let(E,1) endif() ifgreaterthan(X,103) let(E,1) endif()",
                                "ifequal(X,98) let(L,1) endif() ifequal(X,103) let(H,1) endif()"},
                               kViewerFlagsAtStart, AtLevel("3")));
  FkissRaise(kEventBegin, 0);
  EXPECT_EQ(Var('E'), 0) << "outside -2 to 3";
  EXPECT_EQ(Var('L'), 1) << "-2 came up";
  EXPECT_EQ(Var('H'), 1) << "3 came up";
}

// A drag of object #2 with the stand-in mouse: the handlers of the catch, of an alarm during the
// drag and of the release see it; an alarm after the drag sees none.
TEST_F(FkissTest, LetcatchGivesTheObjectTheDragHolds) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() let(C,9) let(D,9) let(R,9) let(A,9)", "catch(#2) letcatch(C) timer(2,20)",
                                "alarm(2) letcatch(D)", "release(#2) letcatch(R) timer(1,10)", "alarm(1) letcatch(A)"},
                               kViewerFlagsAtStart, AtLevel("3")));
  script.Move(50, kCel4X - kPointerX, kCel4Y - kPointerY).Buttons(100, true, false).Move(100, 5, 5);
  script.Buttons(100, false, false).Key(200, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  EXPECT_EQ(Var('C'), 2) << "in the catch handler";
  EXPECT_EQ(Var('D'), 2) << "in an alarm while the button is held";
  EXPECT_EQ(Var('R'), 2) << "in the release handler";
  EXPECT_EQ(Var('A'), -1) << "after the drag";
  EXPECT_EQ(DraggedObject, 0);
}

TEST_F(FkissTest, TheWindowsWordsAreReportedOnceAndTheScriptGoesOn) {
  for (const char* level : {"3", "4"}) {
    ASSERT_NO_FATAL_FAILURE(Load({"begin() windowsize(800,600) viewport(10,20) let(A,1)",
                                  "end() windowsize(W,H) viewport(0,0) let(B,1)"},
                                 kViewerFlagsAtStart, AtLevel(level)));
    FkissRaise(kEventBegin, 0);
    FkissRaise(kEventEnd, 0);
    const bool four = level[0] == '4';
    const std::string window = "windowsize is not followed: the viewer fills the screen\n";
    const std::string view = "viewport is not followed: the view scrolls with the pointer\n";
    const size_t w = Out().find(window), v = Out().find(view);
    EXPECT_EQ(w != std::string::npos, four) << "level " << level;
    EXPECT_EQ(v != std::string::npos, four) << "level " << level;
    if (four) {
      EXPECT_EQ(Out().find(window, w + 1), std::string::npos) << "once";
      EXPECT_EQ(Out().find(view, v + 1), std::string::npos) << "once";
      EXPECT_EQ(Var('A'), 1);
      EXPECT_EQ(Var('B'), 1);
    }
  }
}

}  // namespace
