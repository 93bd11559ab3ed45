// Variables in place of objects in the reads, moves and state tests that take an object: from
// level 4 on a variable holding an object's number names it, a number that names none passes the
// action over, and at level 3 an unquoted name there is no object at all.
#include "fkiss/fkiss_fixture.h"
#include "fkiss/fkiss_variables.h"

namespace {

using namespace fkiss_fixture;

int Var(char letter) { return VariableValues[letter - 'A']; }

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
        ObjectCase{"a number that names no object passes each over; the tests hold in neither form", "4",
                   {"begin() let(N,9) let(A,7) let(W,7) letobjectx(A,N) letwidth(W,N) moveto(N,0,0)",
                    "letobjectx(X,#2) iffixed(N) let(F,1) else() let(F,2) endif() ifnotfixed(N) let(G,1) else()",
                    "let(G,2) endif() let(M,7) letmapped(M,N) ifmapped(N) let(H,1) else() let(H,2) endif()",
                    "ifnotmapped(N) let(I,1) else() let(I,2) endif()"},
                   {{'A', 7}, {'W', 7}, {'X', 200}, {'F', 2}, {'G', 2}, {'M', 7}, {'H', 2}, {'I', 2}}},
        ObjectCase{"at level 3 a variable where an object is taken names none: the action is not kept", "3",
                   {"begin() let(N,2) let(A,7) letobjectx(A,N)", "moveto(N,0,0)", "letobjectx(X,#2)"},
                   {{'A', 7}, {'X', 200}}}));

}  // namespace
