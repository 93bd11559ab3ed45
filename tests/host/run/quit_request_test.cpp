// Quitting from the host: ESC when the program asks for a key with nothing typed ahead, a second
// ESC a second later, then the end of the run through DOS's exit.
#include <gtest/gtest.h>

#include "host/run/quit_request.h"
#include "pc98/machine/dos_process.h"
#include "support/program_harness.h"

namespace {

bool exitActionRan = false;
void NoteExit() { exitActionRan = true; }

constexpr uint64_t kSecond = QuitRequest::kPatienceMicros;

}  // namespace

TEST(QuitRequest, NothingHappensUntilStarted) {
  Console console;
  QuitRequest quit;
  quit.Step(console, 10 * kSecond, true);
  EXPECT_FALSE(console.KeyWaiting());
  EXPECT_FALSE(quit.Started());
}

TEST(QuitRequest, EscGoesInWhenTheProgramAsksForAKeyWithNothingTypedAhead) {
  Console console;
  QuitRequest quit;
  quit.Start(1000);
  quit.Step(console, 2000, false);
  EXPECT_FALSE(console.KeyWaiting()) << "the program did not ask for a key";

  console.PushKey('/');
  quit.Step(console, 3000, true);
  EXPECT_EQ(console.TakeKey(), '/');
  EXPECT_FALSE(console.KeyWaiting()) << "an ESC behind a key typed ahead would be discarded";

  quit.Step(console, 4000, true);
  EXPECT_EQ(console.TakeKey(), QuitRequest::kEsc);
  quit.Step(console, 5000, true);
  quit.Step(console, 1000 + kSecond - 1, true);
  EXPECT_FALSE(console.KeyWaiting()) << "one ESC in the first second";
}

TEST(QuitRequest, ASecondEscAfterASecondThenTheRunEnds) {
  FreshMachine();
  exitActionRan = false;
  DosAtExit(NoteExit);
  Console& console = TheMachine().console;
  QuitRequest quit;
  quit.Start(0);
  quit.Step(console, 100, true);
  EXPECT_EQ(console.TakeKey(), QuitRequest::kEsc);

  quit.Step(console, kSecond, true);
  EXPECT_EQ(console.TakeKey(), QuitRequest::kEsc);
  quit.Step(console, kSecond + 100, true);
  quit.Step(console, 2 * kSecond - 1, true);
  EXPECT_FALSE(console.KeyWaiting());
  EXPECT_FALSE(exitActionRan);

  try {
    quit.Step(console, 2 * kSecond, false);
    FAIL() << "the run should have ended";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_TRUE(exitActionRan) << "the program's exit actions put the machine back";
}
