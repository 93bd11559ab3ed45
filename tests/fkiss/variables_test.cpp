// Variables and arithmetic of level 3 and up on tables of scripts: the value each action leaves,
// negative numbers, division by zero and results beyond 32 bits raising overflow, variables as the
// numbers of the earlier levels' actions, and names that are no variables.
#include "fkiss/fkiss_fixture.h"
#include "fkiss/fkiss_variables.h"
#include "input/mouse.h"

namespace {

using namespace fkiss_fixture;

constexpr int kA = 0;

struct ArithmeticCase {
  const char* what;
  const char* level;  // as --fkiss-level takes it
  std::vector<std::string> lines;
  int32_t a;        // A after BEGIN
  std::string out;  // what BEGIN's handlers write
};

void PrintTo(const ArithmeticCase& c, std::ostream* os) { *os << c.what; }

class Arithmetic : public FkissTest, public ::testing::WithParamInterface<ArithmeticCase> {};

// What the handlers write while `raise` runs.
template <typename F>
std::string OutputOf(F raise) {
  const size_t before = TheMachine().console.Output(1).size();
  raise();
  return TheMachine().console.Output(1).substr(before);
}

TEST_P(Arithmetic, LeavesTheValueAndRaisesOverflow) {
  const ArithmeticCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load(c.lines, kViewerFlagsAtStart, AtLevel(c.level)));
  EXPECT_EQ(OutputOf([] { FkissRaise(kEventBegin, 0); }), c.out);
  EXPECT_EQ(VariableValues[kA], c.a);
}

const std::string kOverflow = "overflow() debug(\"overflow\")";

INSTANTIATE_TEST_SUITE_P(
    Scripts, Arithmetic,
    ::testing::Values(
        ArithmeticCase{"let and add of a negative number", "3", {"begin() let(A,5) add(A,A,-7)"}, -2, ""},
        ArithmeticCase{"a variable starts at 0", "3", {"begin() add(A,A,1)"}, 1, ""},
        ArithmeticCase{"sub", "3", {"begin() sub(A,-3,4)"}, -7, ""},
        ArithmeticCase{"mul of a negative", "3", {"begin() let(B,-6) mul(A,B,7)"}, -42, ""},
        ArithmeticCase{"div discards the fraction towards zero", "3", {"begin() div(A,-7,2)"}, -3, ""},
        ArithmeticCase{"mod has the sign of the dividend", "3", {"begin() mod(A,-7,2)"}, -1, ""},
        ArithmeticCase{"mod by a negative divisor", "3", {"begin() mod(A,7,-2)"}, 1, ""},
        ArithmeticCase{"names are taken in any case", "3", {"begin() let(a,4) add(A,a,B)"}, 4, ""},
        ArithmeticCase{"division by zero keeps the variable and raises overflow",
                       "3", {"begin() let(A,9) div(A,1,0) debug(\"after\")", kOverflow}, 9,
                       "overflow\nafter\n"},
        ArithmeticCase{"mod by zero", "3", {"begin() let(A,9) mod(A,5,B)", kOverflow}, 9, "overflow\n"},
        ArithmeticCase{"add beyond the largest value", "3",
                       {"begin() let(B,2147483647) add(A,B,1)", kOverflow}, 0, "overflow\n"},
        ArithmeticCase{"sub below the smallest value", "3",
                       {"begin() let(B,-2147483648) sub(A,B,1)", kOverflow}, 0, "overflow\n"},
        ArithmeticCase{"mul beyond 32 bits", "3", {"begin() mul(A,65536,65536)", kOverflow}, 0,
                       "overflow\n"},
        ArithmeticCase{"the smallest value divided by -1", "3",
                       {"begin() let(B,-2147483648) div(A,B,-1)", kOverflow}, 0, "overflow\n"},
        ArithmeticCase{"the largest values themselves are in range", "3",
                       {"begin() let(B,-2147483648) add(A,B,2147483647)", kOverflow}, -1, ""},
        ArithmeticCase{"an overflow without a handler only keeps the variable", "3",
                       {"begin() let(A,3) div(A,A,0) debug(\"on\")"}, 3, "on\n"},
        ArithmeticCase{"a number beyond 32 bits is the nearest end", "3", {"begin() let(A,99999999999)"},
                       2147483647, ""},
        ArithmeticCase{"random between equal ends", "3", {"begin() random(A,-4,-4)"}, -4, ""},
        ArithmeticCase{"variables are the set's, across handlers", "3",
                       {"begin() let(A,2) timer(1,5) debug(\"x\") gosub(3) add(A,A,Z9)", "label(3) let(Z9,40)"}, 42,
                       "x\n"},
        ArithmeticCase{"at level 3 a longer name is no variable: the action is dropped", "3",
                       {"begin() let(A,1) let(AB,5) add(A,A,AB)"}, 1, ""},
        ArithmeticCase{"a number where a value is stored", "3", {"begin() let(A,1) let(5,2)"}, 1, ""},
        ArithmeticCase{"at level 4 any name is a variable", "4",
                       {"begin() let(Count,3) add(Count,Count,Count) let(A,Count) ifequal(count,6) debug(\"six\") "
                        "endif()"},
                       6, "six\n"}));

// The unknown-name messages come while the script is read, before BEGIN: they are looked for in
// the whole output.
TEST_F(Arithmetic, UnknownNamesAreReportedWhileTheScriptIsRead) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() let(A,1) let(AB,5) add(A,A,Q12) let(7,A)"}, kViewerFlagsAtStart, AtLevel("3")));
  EXPECT_NE(Out().find("\aUnknown variable \"AB\"\n\aUnknown variable \"Q12\"\n\aUnknown variable \"7\"\n"),
            std::string::npos)
      << Out();
}

TEST_F(Arithmetic, RandomStaysBetweenItsEndsWrittenEitherWay) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() repeat(1,400)",
                                "label(1) random(B,2,-2) iflessthan(B,-2) debug(\"low\") endif()",
                                "ifgreaterthan(B,2) debug(\"high\") endif() ifequal(B,-2) let(C,1) endif()",
                                "ifequal(B,2) let(D,1) endif()"}, kViewerFlagsAtStart, AtLevel("3")));
  EXPECT_EQ(OutputOf([] { FkissRaise(kEventBegin, 0); }), "");
  EXPECT_EQ(VariableValues[2], 1) << "-2 came up";
  EXPECT_EQ(VariableValues[3], 1) << "2 came up";
}

// Alarms, durations, moves and set views held in variables.
TEST_F(Arithmetic, TheEarlierActionsTakeVariablesForTheirNumbers) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() let(T,500) let(N,2) timer(N,T) let(X,-5) let(Y,7) move(#0,X,Y)",
                                "let(M,512) timer(M,100) let(S,1) changeset(S) randomtimer(N,T,0)",
                                "let(F,3) setfix(#2,F) let(N4,4) ifmapped(#2,N4,T) movebyx(#3,#0,X)"}, kViewerFlagsAtStart, AtLevel("3")));
  const int16_t x = ObjectTable[1].x[0], y = ObjectTable[1].y[0];
  FkissRaise(kEventBegin, 0);
  EXPECT_EQ(AlarmTable[2], 500) << "randomtimer with range 0 sets its base";
  EXPECT_EQ(ObjectTable[1].x[0], x - 5);
  EXPECT_EQ(ObjectTable[1].y[0], y + 7);
  EXPECT_EQ(CurrentSet, 1);
  EXPECT_EQ(ObjectTable[3].fix, 3) << "the fix value of setfix";
  EXPECT_EQ(AlarmTable[4], 500) << "the alarm and duration of a conditional timer";
  EXPECT_EQ(ObjectTable[4].x[1], ObjectTable[1].x[1] - 5) << "movebyx by a variable, in set view 1";
  EXPECT_EQ(Err(), "") << "alarm 512 in a variable names no alarm and says nothing";
}

TEST_F(Arithmetic, AnAlarmWrittenAsANumberIsStillCheckedAtLevel3) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() timer(512,T) timer(3,10) let(N,511) timer(N,20)"}, kViewerFlagsAtStart,
                               AtLevel("3")));
  EXPECT_NE(Err().find("\aToo much timer (max=512)\n"), std::string::npos) << Err();
  FkissRaise(kEventBegin, 0);
  EXPECT_EQ(AlarmTable[3], 10);
  EXPECT_EQ(AlarmTable[511], 20) << "an alarm held in a variable";
}

}  // namespace

namespace {

using namespace fkiss_fixture;

// The reads of the set's state in playfield coordinates, and the moves to a place that they see.
// The set is loaded but not laid out: the playfield's origin is the screen's.
TEST_F(FkissTest, TheReadsSeeTheSetAndTheMovesToAPlace) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() letobjectx(X,#2) letobjecty(Y,#2) letset(S) letpal(P) letfix(F,#2)",
                                "letmapped(M,#0) unmap(#0) letmapped(N,#0) letmousex(A) letmousey(B)",
                                "moveto(#3,10,20) letobjectx(U,#3) letobjecty(V,#3) moveto(#2,-50,9999)",
                                "letobjectx(G,#2) letobjecty(H,#2) movetorand(#0) letobjectx(R,#0) letobjecty(T,#0)",
                                "setfix(#1,4) letfix(K,#1)"},
                               kViewerFlagsAtStart, AtLevel("3")));
  MouseState.MouseX = 50;
  MouseState.MouseY = 61;
  FkissRaise(kEventBegin, 0);
  EXPECT_EQ(Var('X'), 200);
  EXPECT_EQ(Var('Y'), 100);
  EXPECT_EQ(Var('S'), 0);
  EXPECT_EQ(Var('P'), 0);
  EXPECT_EQ(Var('F'), 0);
  EXPECT_EQ(Var('K'), 4);
  EXPECT_EQ(Var('M'), 1) << "mapped before the unmap";
  EXPECT_EQ(Var('N'), 0);
  EXPECT_EQ(Var('A'), 50) << "the pointer";
  EXPECT_EQ(Var('B'), 61);
  EXPECT_EQ(Var('U'), 10);
  EXPECT_EQ(Var('V'), 20);
  EXPECT_EQ(Var('G'), 0) << "kept inside the playfield, as MOVE keeps it";
  EXPECT_EQ(Var('H'), 320 - 30);
  EXPECT_GE(Var('R'), 0);
  EXPECT_LE(Var('R'), 448 - 20);
  EXPECT_GE(Var('T'), 0);
  EXPECT_LE(Var('T'), 320 - 20);
}

}  // namespace
