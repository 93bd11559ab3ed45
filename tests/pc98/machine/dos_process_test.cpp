// The C library's exit actions on the stand-in: a table of 32, run last registered first at the
// exit; an action offered to a full table is refused and never runs.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "pc98/machine/dos_process.h"
#include "support/program_harness.h"

namespace {

std::vector<int> ran;

template <int N>
void Note() {
  ran.push_back(N);
}

template <int... N>
std::vector<void (*)()> Actions(std::integer_sequence<int, N...>) {
  return {&Note<N>...};
}

TEST(ExitActions, ThirtyTwoFitAndRunInReverseTheNextIsRefused) {
  FreshMachine();
  ran.clear();
  const std::vector<void (*)()> actions = Actions(std::make_integer_sequence<int, kExitActionLimit + 2>{});
  std::vector<bool> taken, expected;
  for (size_t i = 0; i < actions.size(); ++i) taken.push_back(DosAtExit(actions[i]) == 0);
  for (size_t i = 0; i < actions.size(); ++i) expected.push_back(i < kExitActionLimit);
  EXPECT_EQ(taken, expected);

  EXPECT_THROW(DosExit(0), ProgramExit);

  std::vector<int> order;
  for (int i = kExitActionLimit - 1; i >= 0; --i) order.push_back(i);
  EXPECT_EQ(ran, order) << "the refused ones never run";
}

TEST(ExitActions, TheSameActionTakesAPlaceEachTime) {
  FreshMachine();
  ran.clear();
  for (size_t i = 0; i < kExitActionLimit; ++i) ASSERT_EQ(DosAtExit(&Note<7>), 0) << i;
  EXPECT_NE(DosAtExit(&Note<8>), 0);
  EXPECT_THROW(DosExit(0), ProgramExit);
  EXPECT_EQ(ran, std::vector<int>(kExitActionLimit, 7));
}

}  // namespace
