// Variables in place of objects in the reads, moves and state tests that take an object: from
// level 4 on a variable holding an object's number names it, a number that names none passes the
// action over, and at level 3 an unquoted name there is no object at all.
#include "fkiss/fkiss_fixture.h"
#include "fkiss/fkiss_variables.h"
#include "set/set_data.h"

namespace {

using namespace fkiss_fixture;

struct ObjectCase {
  const char* what;
  const char* level;
  std::vector<std::string> lines;
  std::vector<std::pair<char, int>> vars;  // each variable's value after BEGIN
};

void PrintTo(const ObjectCase& c, std::ostream* os) { *os << c.what; }

class ObjectVariables : public FkissTest, public ::testing::WithParamInterface<ObjectCase> {};

TEST_P(ObjectVariables, NameTheObject) {
  const ObjectCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load(c.lines, kViewerFlagsAtStart, AtLevel(c.level)));
  FkissRaise(kEventBegin, 0);
  for (auto [letter, value] : c.vars) EXPECT_EQ(Var(letter), value) << letter;
}

// #2 is 30 x 30 at (200, 100) in every set view; N holds its number in most rows.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ObjectVariables,
    ::testing::Values(
        ObjectCase{"the reads of the place, the first place, the fix and the size", "4",
                   {"begin() let(N,2) move(#2,4,5) setfix(#2,6) letobjectx(A,N) letobjecty(B,N) letinitx(C,N)",
                    "letinity(D,N) letfix(E,N) letwidth(W,N) letheight(H,N)"},
                   {{'A', 204}, {'B', 105}, {'C', 200}, {'D', 100}, {'E', 6}, {'W', 30}, {'H', 30}}},
        ObjectCase{"the moves", "4",
                   {"begin() let(N,2) moveto(N,50,60) letobjectx(A,#2) letobjecty(B,#2) moverandx(N,3,3)",
                    "moverandy(N,-4,-4) letobjectx(C,#2) letobjecty(D,#2) moveto(#2,0,0) movetorand(N)",
                    "letobjectx(X,#2) letobjecty(Y,#2) ifequal(X,0) ifequal(Y,0) let(Z,1) endif() endif()"},
                   {{'A', 50}, {'B', 60}, {'C', 53}, {'D', 56}, {'Z', 0}}},
        ObjectCase{"the block form of the state tests", "4",
                   {"begin() let(N,2) let(M,0) setfix(#2,3) move(#0,1,0)",
                    "iffixed(N) let(A,1) endif() ifnotfixed(N) let(B,1) endif() ifmoved(M) let(C,1) endif()",
                    "ifnotmoved(M) let(D,1) endif() ifnotmoved(N) let(E,1) endif() ifnotfixed(M) let(F,1) endif()"},
                   {{'A', 1}, {'B', 0}, {'C', 1}, {'D', 0}, {'E', 1}, {'F', 1}}},
        ObjectCase{"letmapped and the block form of ifmapped read the cels of the object", "4",
                   {"begin() let(N,1) letmapped(A,N) ifmapped(N) let(D,1) endif() unmap(\"b1.cel\") letmapped(B,N)",
                    "unmap(\"b2.cel\") letmapped(C,N) ifmapped(N) let(E,1) endif() ifnotmapped(N) let(F,1) endif()"},
                   {{'A', 1}, {'D', 1}, {'B', 1}, {'C', 0}, {'E', 0}, {'F', 1}}},
        ObjectCase{"transparent and lettransparent take the cels of the object", "4",
                   {"begin() let(N,1) transparent(N,64) lettransparent(A,N) lettransparent(B,\"b2.cel\")",
                    "transparent(\"b1.cel\",10) lettransparent(C,N) lettransparent(D,#3)"},
                   {{'A', 64}, {'B', 64}, {'C', -1}, {'D', 10}}},
        ObjectCase{"a number that names no object passes each over; the tests hold in neither form", "4",
                   {"begin() let(N,9) let(A,7) let(W,7) letobjectx(A,N) letwidth(W,N) moveto(N,0,0)",
                    "letobjectx(X,#2) iffixed(N) let(F,1) else() let(F,2) endif() ifnotfixed(N) let(G,1) else()",
                    "let(G,2) endif() let(M,7) letmapped(M,N) ifmapped(N) let(H,1) else() let(H,2) endif()",
                    "ifnotmapped(N) let(I,1) else() let(I,2) endif() let(T,7) transparent(N,50) lettransparent(T,N)"},
                   {{'A', 7}, {'W', 7}, {'X', 200}, {'F', 2}, {'G', 2}, {'M', 7}, {'H', 2}, {'I', 2}, {'T', 7}}},
        ObjectCase{"at level 3 a variable where an object is taken names none: the action is not kept", "3",
                   {"begin() let(N,2) let(A,7) letobjectx(A,N)", "moveto(N,0,0)", "letobjectx(X,#2)"},
                   {{'A', 7}, {'X', 200}}}));

struct StateCase {
  const char* what;
  const char* level;
  std::vector<std::string> lines;
  std::vector<uint16_t> masks;  // the set views of cels 1 to 5 after BEGIN
  std::vector<bool> ghosted;    // and whether each is ghosted
  std::string out;              // the DEBUG lines
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.what; }

class ObjectStates : public FkissTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ObjectStates, ChangeTheCelsOfTheObject) {
  const StateCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load(c.lines, kViewerFlagsAtStart, AtLevel(c.level)));
  const size_t before = Out().size();
  FkissRaise(kEventBegin, 0);
  for (uint16_t cel = 1; cel <= 5; ++cel) {
    EXPECT_EQ(CelTable[cel].setMask, c.masks[cel - 1]) << "cel " << cel;
    EXPECT_EQ(CelTable[cel].ghosted != 0, c.ghosted[cel - 1]) << "cel " << cel;
  }
  EXPECT_EQ(Out().substr(before), c.out);
}

// The set views of the cels' lines: b1.cel of #1 in views 0 and 1, b2.cel of #1 in 0 and 2.
constexpr uint16_t kAll = kAllSetViews, kViews01 = 0b011, kViews02 = 0b101;
const std::vector<bool> kNoGhosts(5, false);

INSTANTIATE_TEST_SUITE_P(
    Scripts, ObjectStates,
    ::testing::Values(
        StateCase{"unmap through a variable takes every cel of the object", "4",
                  {"begin() let(N,1) unmap(N) ifnotmapped(N) debug(\"gone\") endif()"},
                  {kAll, 0, 0, kAll, kAll}, kNoGhosts, "gone\n"},
        StateCase{"map puts each cel back in the views of its own line", "4",
                  {"begin() let(N,1) unmap(#1) map(N) ifmapped(\"b2.cel\") debug(\"back\") endif()"},
                  {kAll, kViews01, kViews02, kAll, kAll}, kNoGhosts, "back\n"},
        StateCase{"altmap toggles each cel on its own", "4",
                  {"begin() let(N,1) unmap(\"b2.cel\") altmap(N)"},
                  {kAll, 0, kViews02, kAll, kAll}, kNoGhosts, ""},
        StateCase{"the object is the one the variable holds when the action runs", "4",
                  {"begin() let(N,0) gosub(Go) let(N,2) gosub(Go)", "label(Go) unmap(N)"},
                  {0, kViews01, kViews02, 0, kAll}, kNoGhosts, ""},
        StateCase{"ghost through a variable, and back", "4",
                  {"begin() let(N,1) ghost(N,1) let(N,2) ghost(N) ghost(#1,0)"},
                  {kAll, kViews01, kViews02, kAll, kAll}, {false, false, false, true, false}, ""},
        StateCase{"a number that names no object changes nothing", "4",
                  {"begin() let(N,9) unmap(N) ghost(N,1) let(N,-1) altmap(N) debug(\"on\")"},
                  {kAll, kViews01, kViews02, kAll, kAll}, kNoGhosts, "on\n"},
        StateCase{"a cel name without its quotes is no variable: it names no cel, as at the earlier levels", "4",
                  {"begin() unmap(b0.cel)", "ghost(b3.cel,1)", "debug(\"on\")"},
                  {kAll, kViews01, kViews02, kAll, kAll}, kNoGhosts, "on\n"},
        StateCase{"at level 3 a variable there names no object: the action is not kept", "3",
                  {"begin() let(N,1) unmap(N)", "ghost(N,1)", "unmap(#2) debug(\"on\")"},
                  {kAll, kViews01, kViews02, 0, kAll}, kNoGhosts, "on\n"}));

}  // namespace
