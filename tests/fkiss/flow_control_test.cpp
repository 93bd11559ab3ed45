// Flow control of levels 3 and 4 on tables of scripts whose DEBUG lines show the order actions
// run in: gosub and goto, repeat and exitloop, exitevent, if-chains with else and elseif, and the
// loops that are cut off so that the viewer goes on.
#include "fkiss/fkiss_fixture.h"
#include "fkiss/fkiss_variables.h"

namespace {

using namespace fkiss_fixture;

struct FlowCase {
  const char* what;
  const char* level;  // as --fkiss-level takes it
  std::vector<std::string> lines;
  std::string out;  // what BEGIN's handler writes
};

void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.what; }

class Flow : public FkissTest, public ::testing::WithParamInterface<FlowCase> {
 protected:
  static std::string BeginOutput() {
    const size_t before = Out().size();
    FkissRaise(kEventBegin, 0);
    return Out().substr(before);
  }
};

TEST_P(Flow, RunsTheActionsInOrder) {
  const FlowCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load(c.lines, kViewerFlagsAtStart, AtLevel(c.level)));
  EXPECT_EQ(BeginOutput(), c.out);
}

constexpr const char* k3 = "3";
constexpr const char* k4 = "4";

INSTANTIATE_TEST_SUITE_P(
    Jumps, Flow,
    ::testing::Values(
        FlowCase{"gosub comes back", k3, {"begin() debug(\"a\") gosub(1) debug(\"c\")", "label(1) debug(\"b\")"},
                 "a\nb\nc\n"},
        FlowCase{"goto does not", k3, {"begin() debug(\"a\") goto(1) debug(\"x\")", "label(1) debug(\"b\")"},
                 "a\nb\n"},
        FlowCase{"gosubs nest",
                 k3,
                 {"begin() debug(\"1\") gosub(1) debug(\"5\")", "label(1) debug(\"2\") gosub(2) debug(\"4\")",
                  "label(2) debug(\"3\")"},
                 "1\n2\n3\n4\n5\n"},
        FlowCase{"a goto inside a called block ends that block, back to its gosub",
                 k3,
                 {"begin() gosub(1) debug(\"d\")", "label(1) goto(2) debug(\"x\")", "label(2) debug(\"b\")"},
                 "b\nd\n"},
        FlowCase{"a label held in a variable", k3, {"begin() let(L,2) gosub(L) debug(\"c\")", "label(2) debug(\"b\")"},
                 "b\nc\n"},
        FlowCase{"a gosub to a label without a block goes on", k3, {"begin() gosub(7) debug(\"on\")"}, "on\n"},
        FlowCase{"a goto to one ends the handler", k3, {"begin() goto(7) debug(\"x\")"}, ""},
        FlowCase{"a label's later block replaces the earlier", k3,
                 {"begin() gosub(1)", "label(1) debug(\"old\")", "label(1) debug(\"new\")"}, "new\n"},
        FlowCase{"exitevent in a called block ends the whole handler", k3,
                 {"begin() gosub(1) debug(\"x\")", "label(1) debug(\"a\") exitevent() debug(\"y\")"}, "a\n"},
        FlowCase{"repeat runs the block the given number of times", k3,
                 {"begin() let(N,3) repeat(1,N) debug(\"end\")", "label(1) debug(\"r\")"}, "r\nr\nr\nend\n"},
        FlowCase{"repeat 0 and -2 run it never", k3,
                 {"begin() repeat(1,0) repeat(1,-2) debug(\"end\")", "label(1) debug(\"r\")"}, "end\n"},
        FlowCase{"exitloop leaves the repeat, also from a block it calls",
                 k3,
                 {"begin() repeat(1,5) debug(\"end\")", "label(1) add(N,N,1) gosub(2) debug(\"r\")",
                  "label(2) ifequal(N,2) exitloop() endif()"},
                 "r\nend\n"},
        FlowCase{"exitloop outside a repeat does nothing", k3, {"begin() exitloop() debug(\"on\")"}, "on\n"},
        FlowCase{"gotorandom 100 always takes the first", k3,
                 {"begin() gotorandom(100,1,2) debug(\"x\")", "label(1) debug(\"one\")", "label(2) debug(\"two\")"},
                 "one\n"},
        FlowCase{"gotorandom 0 never", k3,
                 {"begin() gotorandom(0,1,2)", "label(1) debug(\"one\")", "label(2) debug(\"two\")"}, "two\n"},
        FlowCase{"gosubrandom comes back", k3,
                 {"begin() let(P,-5) gosubrandom(P,1,2) debug(\"back\")", "label(1) debug(\"one\")",
                  "label(2) debug(\"two\")"},
                 "two\nback\n"},
        FlowCase{"an overflow handler runs inside the action", k3,
                 {"begin() debug(\"a\") div(A,1,0) debug(\"c\")", "overflow() debug(\"b\")"}, "a\nb\nc\n"}));

INSTANTIATE_TEST_SUITE_P(
    IfChains, Flow,
    ::testing::Values(
        FlowCase{"if true runs its branch, not the else", k3,
                 {"begin() let(A,1) ifequal(A,1) debug(\"yes\") else() debug(\"no\") endif() debug(\"after\")"},
                 "yes\nafter\n"},
        FlowCase{"if false runs the else", k3,
                 {"begin() ifnotequal(A,0) debug(\"yes\") else() debug(\"no\") endif() debug(\"after\")"},
                 "no\nafter\n"},
        FlowCase{"negative numbers compare as numbers", k3,
                 {"begin() iflessthan(-5,3) debug(\"less\") endif() ifgreaterthan(-5,-6) debug(\"greater\") endif()"},
                 "less\ngreater\n"},
        FlowCase{"an if without else is passed over when false", k3,
                 {"begin() ifgreaterthan(1,1) debug(\"x\") endif() debug(\"after\")"}, "after\n"},
        FlowCase{"an if in an open chain ends it first: no nesting", k3,
                 {"begin() ifequal(1,2) debug(\"x\") ifequal(1,1) debug(\"y\") endif() debug(\"z\")"}, "y\nz\n"},
        FlowCase{"and a false second if skips only its own branch", k3,
                 {"begin() ifequal(1,1) debug(\"a\") ifequal(1,2) debug(\"b\") endif() debug(\"c\")"}, "a\nc\n"},
        FlowCase{"a chain left open ends with its handler", k3,
                 {"begin() ifequal(1,2) debug(\"x\")", "alarm(1) debug(\"y\")"}, ""},
        FlowCase{"elseif branches at level 4: the first that holds", k4,
                 {"begin() let(A,3) ifequal(A,1) debug(\"one\") elseifequal(A,2) debug(\"two\")",
                  "elseiflessthan(A,4) debug(\"three\") elseifequal(A,3) debug(\"again\") else() debug(\"other\") "
                  "endif() debug(\"end\")"},
                 "three\nend\n"},
        FlowCase{"the if's own branch skips every elseif", k4,
                 {"begin() ifequal(A,0) debug(\"zero\") elseifnotequal(A,5) debug(\"x\") else() debug(\"y\") endif()"},
                 "zero\n"},
        FlowCase{"else after elseifs that fail", k4,
                 {"begin() ifequal(A,1) debug(\"x\") elseifgreaterthan(A,2) debug(\"y\") else() debug(\"other\") "
                  "endif()"},
                 "other\n"},
        FlowCase{"at level 3 elseif is an unknown word, passed over", k3,
                 {"begin() ifequal(A,0) debug(\"one\") elseifequal(A,3) debug(\"three\") endif()"},
                 "one\nthree\n"},
        FlowCase{"a state test with its target alone opens a chain", k3,
                 {"begin() ifmapped(#0) debug(\"shown\") else() debug(\"hidden\") endif()",
                  "unmap(#0) ifnotmapped(\"b0.cel\") debug(\"now hidden\") endif() ifmapped(#0) debug(\"x\") endif()"},
                 "shown\nnow hidden\n"},
        FlowCase{"moved and fixed as chains", k3,
                 {"begin() ifmoved(#2) debug(\"x\") endif() move(#2,5,0) ifmoved(#2) debug(\"moved\") endif()",
                  "ifnotfixed(#2) debug(\"free\") endif() iffixed(#2) debug(\"y\") endif()"},
                 "moved\nfree\n"},
        FlowCase{"with an alarm and a duration it is still the conditional timer", k3,
                 {"begin() ifmapped(#0,3,40) lettimer(T,3) ifequal(T,40) debug(\"timer\") endif()"}, "timer\n"},
        FlowCase{"at level 2.1 the one-argument form is passed over and skips nothing", "2.1",
                 {"begin() unmap(#0) ifmapped(#0)", "debug(\"a\") endif()"}, "a\n"},
        FlowCase{"else and endif without an if are dropped", k3,
                 {"begin() else() debug(\"a\") endif() debug(\"b\")"}, "a\nb\n"}));

// Loops that never end are cut off with a message; the next event runs as before.
TEST_F(Flow, AGotoToItselfIsCutOffAndTheViewerGoesOn) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() goto(1)", "label(1) add(N,N,1) goto(1)", "alarm(2) debug(\"next\")"}, kViewerFlagsAtStart, AtLevel("3")));
  EXPECT_EQ(BeginOutput(), "\aToo many actions in one event (max=100000)\n");
  EXPECT_GT(VariableValues[13], 40000) << "the loop ran until the cut";
  const size_t before = Out().size();
  FkissRaise(kEventAlarm, 2);
  EXPECT_EQ(Out().substr(before), "next\n");
}

TEST_F(Flow, AGosubThatCallsItselfStopsAtItsDepth) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() gosub(1) debug(\"x\")", "label(1) add(N,N,1) gosub(1)"}, kViewerFlagsAtStart, AtLevel("3")));
  EXPECT_EQ(BeginOutput(), "\aToo deep gosub (max=64)\n");
  EXPECT_EQ(VariableValues[13], 64) << "the 64th call was the last";
}

TEST_F(Flow, ARepeatOfMillionsIsCutOff) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() repeat(1,2000000000) debug(\"x\")", "label(1) add(N,N,1)"}, kViewerFlagsAtStart, AtLevel("3")));
  EXPECT_EQ(BeginOutput(), "\aToo many actions in one event (max=100000)\n");
}

TEST_F(Flow, StrayElseAndEndifAreReported) {
  ASSERT_NO_FATAL_FAILURE(Load({"begin() else() endif() label(2000)"}, kViewerFlagsAtStart, AtLevel("3")));
  EXPECT_NE(Out().find("\aELSE without IF\n\aENDIF without IF\n\aToo much label (max=1023)\n"), std::string::npos)
      << Out();
}

// Below level 3 the words are unknown and passed over: label(1) starts no block, so its debug is
// BEGIN's, and if-chains do not skip.
TEST_F(Flow, BelowLevel3TheWordsAreUnknown) {
  const std::vector<std::string> lines = {"begin() debug(\"a\") let(A,5) ifequal(A,4) debug(\"b\") endif()",
                                          "goto(1) debug(\"c\")", "label(1) debug(\"d\")"};
  for (const char* level : {"1", "2.1"}) {
    ASSERT_NO_FATAL_FAILURE(Load(lines, kViewerFlagsAtStart, AtLevel(level)));
    EXPECT_EQ(BeginOutput(), "a\nb\nc\nd\n") << "level " << level;
    EXPECT_EQ(VariableValues[0], 0);
  }
  ASSERT_NO_FATAL_FAILURE(Load(lines, kViewerFlagsAtStart, AtLevel("3")));
  EXPECT_EQ(BeginOutput(), "a\nd\n");
  EXPECT_EQ(VariableValues[0], 5);
}

}  // namespace
