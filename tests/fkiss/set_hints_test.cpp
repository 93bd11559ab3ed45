// The ";HINT" lines of a configuration: the nesting depth a set asks for, maxfix through a drag of
// the stand-in mouse, the bounds it cannot follow reported once; invalid and later lines passed
// over.
#include "fkiss/fkiss_fixture.h"
#include "fkiss/fkiss_variables.h"
#include "fkiss/script_lines.h"
#include "fkiss/set_hints.h"

namespace {

using namespace fkiss_fixture;

struct StackCase {
  const char* what;
  std::vector<std::string> hints;
  int runs;  // of the SET handlers that switch to each other, counted in N
};

void PrintTo(const StackCase& c, std::ostream* os) { *os << c.what; }

class StackHints : public FkissTest, public ::testing::WithParamInterface<StackCase> {};

// BEGIN runs at the first depth; each SET handler switches the view again, one level deeper.
TEST_P(StackHints, SetHowDeepEventsNest) {
  const StackCase& c = GetParam();
  std::vector<std::string> lines = c.hints;
  for (const char* line : {"begin() changeset(1)", "set(0) add(N,N,1) changeset(1)", "set(1) add(N,N,1) changeset(0)"})
    lines.emplace_back(line);
  ASSERT_NO_FATAL_FAILURE(Load(lines, kViewerFlagsAtStart, AtLevel("3")));
  FkissRaise(kEventBegin, 0);
  EXPECT_EQ(Var('N'), c.runs);
}

INSTANTIATE_TEST_SUITE_P(
    Stack, StackHints,
    ::testing::Values(StackCase{"without a hint, eight deep", {}, 7},
                      StackCase{"stack 20", {";HINT stack 20"}, 19},
                      StackCase{"the name in any case", {";HINT STACK 12"}, 11},
                      StackCase{"the first valid line holds", {";HINT stack 9", ";HINT stack 12", ";HINT stack 20"}, 11},
                      StackCase{"below 10, or not a number, it is no hint", {";HINT stack 9", ";HINT stack 1x"}, 7},
                      StackCase{"more than the viewer nests gives as deep as it goes", {";HINT stack 100000"}, 31},
                      StackCase{"HINT written in small letters is a comment", {";hint stack 20"}, 7},
                      StackCase{"a hint the viewer does not know changes nothing", {";HINT depth 20"}, 7}));

struct FixCase {
  const char* what;
  std::vector<std::string> hints;
  int fixAfter;  // what letfix reads after one catch of #2, fixed at 5
};

void PrintTo(const FixCase& c, std::ostream* os) { *os << c.what; }

class MaxFixHints : public FkissTest, public ::testing::WithParamInterface<FixCase> {};

TEST_P(MaxFixHints, KeepFixAtOrAboveItForEver) {
  const FixCase& c = GetParam();
  std::vector<std::string> lines = c.hints;
  lines.emplace_back("begin() setfix(#2,5)");
  lines.emplace_back("release(#2) letfix(F,#2)");
  ASSERT_NO_FATAL_FAILURE(Load(lines, kViewerFlagsAtStart, AtLevel("3")));
  script.Move(50, kCel4X - kPointerX, kCel4Y - kPointerY).Buttons(100, true, false).Move(50, 1, 1);
  script.Buttons(50, false, false).Key(100, kKeyEsc).Play();
  ASSERT_NO_THROW(RunViewer());
  EXPECT_EQ(Var('F'), c.fixAfter);
}

INSTANTIATE_TEST_SUITE_P(
    MaxFix, MaxFixHints,
    ::testing::Values(FixCase{"without a hint a catch wears the fix down", {}, 4},
                      FixCase{"a fix at maxfix stays", {";HINT maxfix 5"}, 5},
                      FixCase{"one below it is worn down", {";HINT maxfix 6"}, 4},
                      FixCase{"maxfix below 2 is no hint", {";HINT maxfix 1"}, 4}));

// The engine's release before another configuration forgets the hints: the next one may have no
// script, and so no reading that would.
TEST_F(FkissTest, TheHintsGoWithTheConfiguration) {
  ASSERT_NO_FATAL_FAILURE(Load({";HINT maxfix 2", ";HINT stack 20", "begin() nop()"}, kViewerFlagsAtStart, AtLevel("3")));
  ASSERT_TRUE(PermanentlyFixed(5));
  ASSERT_EQ(EventNestingLimit(), 20);
  FkissRelease();
  EXPECT_FALSE(PermanentlyFixed(5));
  EXPECT_EQ(EventNestingLimit(), 8);
}

TEST_F(FkissTest, BoundsIsReportedOnceAndTheScriptGoesOn) {
  ASSERT_NO_FATAL_FAILURE(Load({";HINT bounds fkiss", ";HINT bounds none", "begin() debug(\"on\")"},
                               kViewerFlagsAtStart, AtLevel("3")));
  FkissRaise(kEventBegin, 0);
  const std::string message = "bounds is not followed: objects stay inside the playfield\n";
  const size_t at = Out().find(message);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(Out().find(message, at + 1), std::string::npos) << "once";
  EXPECT_NE(Out().find("on\n", at), std::string::npos);
}

}  // namespace
