// The invalid-opcode guard on vector 6: installed once, given back exactly.
#include <gtest/gtest.h>

#include "pc98/dos/machine_calls.h"
#include "startup/int6_guard.h"
#include "support/program_harness.h"

namespace {

TEST(Int6Guard, InstallsOnceAndRestoresTheFirstVector) {
  FreshMachine();
  const FarPtr original{0x1234, 0xF000};
  DosSetVect(6, original);
  Int6GuardInstall();
  FarPtr guard = DosGetVect(6);
  EXPECT_NE(guard, original);
  // A second install keeps the vector saved the first time.
  Int6GuardInstall();
  EXPECT_EQ(DosGetVect(6), guard);
  Int6GuardRemove();
  EXPECT_EQ(DosGetVect(6), original);
  // Removing again leaves whatever is there now.
  const FarPtr other{0x0010, 0x2000};
  DosSetVect(6, other);
  Int6GuardRemove();
  EXPECT_EQ(DosGetVect(6), other);
}

TEST(Int6Guard, ANullVectorIsRestoredToo) {
  FreshMachine();
  DosSetVect(6, FarPtr{});
  Int6GuardInstall();
  EXPECT_FALSE(DosGetVect(6).IsNull());
  Int6GuardRemove();
  EXPECT_TRUE(DosGetVect(6).IsNull());
}

}  // namespace
