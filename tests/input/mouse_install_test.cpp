// Installing and removing the mouse driver: the vectors it takes and gives back, the mouse
// interrupt it unmasks and masks, and removal or reinstallation at the wrong moment.
#include <gtest/gtest.h>

#include "input/mouse.h"
#include "mouse_fixture.h"
#include "pc98/dos/machine_calls.h"

namespace {

bool Irq13Masked() { return In8(0x0A) & 0x20; }

struct Vectors {
  FarPtr handler, service;
  friend bool operator==(const Vectors&, const Vectors&) = default;
};
Vectors CurrentVectors() { return {DosGetVect(0x15), DosGetVect(0x33)}; }

}  // namespace

TEST(MouseInstall, ResetsAResidentDriverHooksBothVectorsAndStartsTheMouse) {
  FreshMouseMachine();
  std::vector<uint16_t> residentCalls;
  DosSetVect(0x33, RegisterInterruptHandler([&](Registers& r) {
               residentCalls.push_back(r.ax);
               r.ax = 0xFFFF;
             }));
  Vectors before = CurrentVectors();
  PortSpy spy;
  spy.WatchMouseDriverPorts();

  EXPECT_EQ(MouseInstall(), 1);

  EXPECT_EQ(residentCalls, std::vector<uint16_t>{0});
  EXPECT_EQ(MouseState.savedHandlerVector, before.handler);
  EXPECT_EQ(MouseState.savedServiceVector, before.service);
  EXPECT_NE(DosGetVect(0x15), before.handler);
  EXPECT_NE(DosGetVect(0x33), before.service);
  EXPECT_EQ(MouseState.MouseMaxX, 639);
  EXPECT_EQ(MouseState.MouseMaxY, 399);
  EXPECT_FALSE(Irq13Masked());
  EXPECT_EQ(spy.ValuesWrittenTo(0xBFDB), std::vector<uint8_t>{0});
  EXPECT_EQ(spy.ValuesWrittenTo(0x7FDF), (std::vector<uint8_t>{0x0F, 0x08, 0x93}));
  EXPECT_TRUE(TheMachine().busMouse.InterruptEnabled());
  Registers r;
  r.ax = 0;
  Int86(0x33, r);
  EXPECT_EQ(r.ax, 0xFFFF) << "our service answers now";
}

TEST(MouseInstall, RemoveGivesBackBothVectorsAndStopsTheMouse) {
  FreshMouseMachine();
  Vectors before = CurrentVectors();
  MouseInstall();
  MouseSetPos(12, 34);
  MouseRemove();
  EXPECT_EQ(CurrentVectors(), before);
  EXPECT_TRUE(Irq13Masked());
  EXPECT_FALSE(TheMachine().busMouse.InterruptEnabled());
  EXPECT_EQ(MouseState.MouseX, 12) << "the record survives removal";
  EXPECT_EQ(MouseState.MouseY, 34);
  Registers r;
  r.ax = 0;
  Int86(0x33, r);
  EXPECT_EQ(r.ax, 0) << "no mouse driver answers any more";
}

TEST(MouseInstall, RemoveBeforeInstallOrTwiceChangesNothing) {
  struct Case {
    const char* what;
    int installs, removesBefore;
  };
  for (Case c : {Case{"before install", 0, 0}, Case{"second remove", 1, 1}}) {
    FreshMouseMachine();
    if (c.installs) MouseInstall();
    for (int i = 0; i < c.removesBefore; ++i) MouseRemove();
    // What another hook (a sound board on vector 15h, say) may have put there since.
    DosSetVect(0x15, FarPtr{0x0010, 0x9000});
    Out8(0x0A, 0x00);
    Vectors before = CurrentVectors();
    PortSpy spy;
    spy.WatchMouseDriverPorts();
    MouseRemove();
    EXPECT_EQ(CurrentVectors(), before) << c.what;
    EXPECT_TRUE(spy.writes.empty()) << c.what;
  }
}

TEST(MouseInstall, ReinstallBeforeInstallDoesNothing) {
  FreshMouseMachine();
  Vectors before = CurrentVectors();
  MouseReinstall();
  EXPECT_EQ(CurrentVectors(), before);
  EXPECT_TRUE(Irq13Masked());
  EXPECT_FALSE(TheMachine().busMouse.InterruptEnabled());
}

TEST(MouseInstall, MovementWhileRemovedIsNotSeenAfterReinstall) {
  FreshMouseMachine();
  Vectors before = CurrentVectors();
  MouseInstall();
  Vectors ours = CurrentVectors();
  MouseSetPos(100, 100);
  MouseRemove();
  MoveAndDeliver(30, 30);
  TheMachine().busMouse.MoveMouse(-20, 0);
  MouseReinstall();
  EXPECT_EQ(CurrentVectors(), ours);
  EXPECT_FALSE(Irq13Masked());
  DeliverMouseInterrupt();
  EXPECT_EQ(MouseState.MouseX, 100);
  EXPECT_EQ(MouseState.MouseY, 100);
  MoveAndDeliver(5, -5);
  EXPECT_EQ(MouseState.MouseX, 105);
  EXPECT_EQ(MouseState.MouseY, 95);
  MouseRemove();
  EXPECT_EQ(CurrentVectors(), before);
}

TEST(MouseInstall, OriginalVectorsComeBackEvenWhenNullOrInstalledTwice) {
  struct Case {
    const char* what;
    bool nullService;
    int installs;
  };
  for (Case c : {Case{"no mouse-driver vector at all", true, 1}, Case{"installed twice", false, 2}}) {
    FreshMouseMachine();
    if (c.nullService) DosSetVect(0x33, FarPtr{});
    Vectors before = CurrentVectors();
    for (int i = 0; i < c.installs; ++i) MouseInstall();
    MouseRemove();
    EXPECT_EQ(CurrentVectors(), before) << c.what;
    MouseReinstall();
    EXPECT_NE(CurrentVectors(), before) << c.what << ": reinstall hooks again";
    MouseRemove();
    EXPECT_EQ(CurrentVectors(), before) << c.what;
  }
}
