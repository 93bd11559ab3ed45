// DOS console input: the status call is a yield point, the read waits for keys typed ahead.
#include <gtest/gtest.h>

#include "pc98/dos/dos_console.h"
#include "pc98/machine/machine.h"
#include "support/program_harness.h"
#include "pc98/dos/machine_calls.h"

TEST(DosConsole, StatusLetsPendingInterruptsInBeforeItAnswers) {
  Machine& m = FreshMachine();
  // A hardware interrupt whose handler puts a key into the console input, as the keyboard's does.
  DosSetVect(0x08, RegisterInterruptHandler([&](Registers&) {
               m.console.PushKey('x');
               Out8(0x00, 0x20);
             }));
  Out8(0x02, In8(0x02) & 0xFE);
  m.interrupts.controllers.Raise(0);
  uint64_t before = m.clock.NowMicros();
  EXPECT_NE(DosKbhit(), 0);
  EXPECT_GT(m.clock.NowMicros(), before);
  EXPECT_EQ(DosGetch(), 'x');
  EXPECT_EQ(DosKbhit(), 0);
}

TEST(DosConsole, ReadWaitsForTheHostAndKeepsTypeAheadInOrder) {
  Machine& m = FreshMachine();
  int yields = 0;
  m.yieldHooks.push_back([&] {
    if (++yields == 50) {
      m.console.PushKey(0x1B);
      m.console.PushKey('1');
      m.console.PushKey(0x82);
    }
  });
  EXPECT_EQ(DosGetch(), 0x1B);
  EXPECT_EQ(yields, 50);
  EXPECT_EQ(DosGetch(), '1');
  EXPECT_EQ(DosGetch(), 0x82) << "a byte above 127 is a character, not a sign";
  EXPECT_EQ(yields, 52) << "a key already waiting costs one status call, no more";
}
