// Interrupt controllers and vectors: masks, end of interrupt, priority, the slave cascade.
#include <gtest/gtest.h>

#include "pc98/dos/machine_calls.h"
#include "pc98/machine/machine.h"
#include "support/program_harness.h"

namespace {
std::vector<int> delivered;

void Hook(uint8_t vector, int tag, bool endInterrupt, bool slave = false) {
  DosSetVect(vector, RegisterInterruptHandler([=](Registers&) {
               delivered.push_back(tag);
               if (!endInterrupt) return;
               if (slave) Out8(0x08, 0x20);
               Out8(0x00, 0x20);
             }));
}
}  // namespace

TEST(Interrupts, MaskedLinesWaitUntilUnmasked) {
  FreshMachine();
  delivered.clear();
  Hook(0x08, 0, true);
  Out8(0x02, 0xFF);
  TheMachine().interrupts.controllers.Raise(0);
  MachineYield();
  EXPECT_TRUE(delivered.empty());
  Out8(0x02, In8(0x02) & 0xFE);
  MachineYield();
  EXPECT_EQ(delivered, std::vector<int>{0});
}

TEST(Interrupts, WithoutEndOfInterruptTheLineStaysBlocked) {
  FreshMachine();
  delivered.clear();
  Hook(0x08, 0, false);
  Out8(0x02, 0x7E);
  auto& pic = TheMachine().interrupts.controllers;
  pic.Raise(0);
  MachineYield();
  pic.Raise(0);
  MachineYield();
  EXPECT_EQ(delivered.size(), 1u);
  Out8(0x00, 0x20);
  MachineYield();
  EXPECT_EQ(delivered.size(), 2u);
}

TEST(Interrupts, SlaveLinesArriveAsVectors10hTo17h) {
  FreshMachine();
  delivered.clear();
  Hook(0x15, 13, true, true);
  Out8(0x02, 0x7F);
  Out8(0x0A, In8(0x0A) & 0xDF);
  TheMachine().interrupts.controllers.Raise(13);
  MachineYield();
  EXPECT_EQ(delivered, std::vector<int>{13});
  EXPECT_FALSE(TheMachine().interrupts.controllers.InService(7));
}

TEST(Interrupts, DisabledInterruptsAreHeldBack) {
  FreshMachine();
  delivered.clear();
  Hook(0x08, 0, true);
  Out8(0x02, 0x7E);
  DisableInterrupts();
  TheMachine().interrupts.controllers.Raise(0);
  MachineYield();
  EXPECT_TRUE(delivered.empty());
  EnableInterrupts();
  MachineYield();
  EXPECT_EQ(delivered.size(), 1u);
}

TEST(Interrupts, AVectorWithoutHandlerReturnsAtOnce) {
  FreshMachine();
  DosSetVect(0x60, FarPtr{0x1234, 0x5678});
  Registers r;
  r.ax = 0x1111;
  Int86(0x60, r);
  EXPECT_EQ(r.ax, 0x1111);
}
