// The headless front-end on the machine alone: the script starts when the program first asks for
// a key, its waits are virtual time, its screenshots are PNGs of the picture, its input reaches
// the devices in order, and the end of the script asks the program to quit.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/headless/headless_link.h"
#include "host/picture/picture_capture.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "pc98/dos/dos_console.h"
#include "support/program_harness.h"

namespace {

std::vector<ScriptStep> Script(const std::string& text) {
  std::vector<ScriptStep> steps;
  EXPECT_EQ(ParseScript(text, steps), "");
  return steps;
}

uint64_t Now() { return TheMachine().clock.NowMicros(); }

// Yields until the file exists, for at most the given virtual time.
bool YieldUntilFile(const std::string& path, uint64_t withinMicros) {
  uint64_t end = Now() + withinMicros;
  while (Now() < end) {
    if (std::filesystem::exists(path)) return true;
    MachineYield();
  }
  return std::filesystem::exists(path);
}

void YieldFor(uint64_t micros) {
  uint64_t end = Now() + micros;
  while (Now() < end) MachineYield();
}

}  // namespace

TEST(HeadlessLink, TheScriptStartsWhenTheProgramFirstAsksForAKey) {
  Machine& m = FreshMachine();
  HeadlessLink link(Script("key e\nkey 5\n"), "");
  m.host = &link;
  YieldFor(2'000'000);
  EXPECT_FALSE(m.console.KeyWaiting()) << "nothing before the program is ready";

  ASSERT_EQ(DosKbhit(), 1) << "the first key goes in at the poll itself";
  uint64_t start = Now();
  EXPECT_EQ(DosGetch(), 'e');
  EXPECT_EQ(DosGetch(), '5');
  EXPECT_EQ(Now() - start, ScriptPlayer::kKeyMicros) << "keys come as typed, not all at once";
}

TEST(HeadlessLink, WaitsAreVirtualTimeAndScreenshotsArePngsOfThePicture) {
  TempDir dir;
  Machine& m = FreshMachine();
  HeadlessLink link(Script("wait 500ms\nscreenshot " + dir.File("a.png") + "\nwait 1.5s\nscreenshot " +
                           dir.File("b.png") + "\n"),
                    "");
  m.host = &link;
  DosKbhit();
  uint64_t start = Now();
  ASSERT_TRUE(YieldUntilFile(dir.File("a.png"), 10'000'000));
  EXPECT_EQ(Now() - start, 500'000u);
  ASSERT_TRUE(YieldUntilFile(dir.File("b.png"), 10'000'000));
  EXPECT_EQ(Now() - start, 2'000'000u);

  RgbImage shot, now = CaptureMonitor();
  ASSERT_TRUE(ReadPng(dir.File("b.png"), shot));
  EXPECT_EQ(shot.width, now.width);
  EXPECT_EQ(shot.height, now.height);
  EXPECT_EQ(shot.rgb, now.rgb);
}

TEST(HeadlessLink, PointerButtonsAndHeldKeysReachTheDevicesInOrder) {
  Machine& m = FreshMachine();
  MouseState = MouseStateRecord{};
  MouseInstall();
  MouseSetPos(300, 200);
  // From the middle of the screen: "moveto" goes into the corner first and only then to the
  // point, so the two movements must not be merged in the mouse's counters. The last wait keeps
  // the script playing while the checks below poll the buttons, which after its end the link
  // would answer with a right click, as it declines a menu.
  HeadlessLink link(
      Script("moveto 10 10\nmove 100 -5\npress left\npress shift\nwait 100\nmove 0 40\nwait 5s\n"), "");
  m.host = &link;
  DosKbhit();
  YieldFor(1'000'000);
  int16_t x, y;
  MouseGetPos(x, y);
  EXPECT_EQ(x, 110);
  EXPECT_EQ(y, 45);
  EXPECT_EQ(LeftButtonDown(), 1);
  EXPECT_EQ(RightButtonDown(), 0);
  EXPECT_EQ(KeyHeld(kKeyShift), 1);
  EXPECT_EQ(KeyHeld(kKeyRollUp), 0);
}

TEST(HeadlessLink, ReleasesLetGo) {
  Machine& m = FreshMachine();
  MouseState = MouseStateRecord{};
  MouseInstall();
  HeadlessLink link(Script("press right\npress rolldown\nrelease right\nrelease rolldown\nwait 1s\n"), "");
  m.host = &link;
  DosKbhit();
  YieldFor(ScriptPlayer::kButtonMicros + 100);
  EXPECT_EQ(RightButtonDown(), 1);
  YieldFor(ScriptPlayer::kButtonMicros);
  EXPECT_EQ(KeyHeld(kKeyRollDown), 1);
  YieldFor(2 * ScriptPlayer::kButtonMicros);
  EXPECT_EQ(RightButtonDown(), 0);
  EXPECT_EQ(KeyHeld(kKeyRollDown), 0);
}

TEST(HeadlessLink, WithoutAScriptThePictureIsTakenAtTheFirstRequestForAKeyThenEsc) {
  TempDir dir;
  Machine& m = FreshMachine();
  HeadlessLink link({}, dir.File("shot.png"));
  m.host = &link;
  YieldFor(100'000);
  EXPECT_FALSE(link.ScriptDone());
  EXPECT_FALSE(std::filesystem::exists(dir.File("shot.png")));
  ASSERT_EQ(DosKbhit(), 1);
  EXPECT_TRUE(link.ScriptDone());
  EXPECT_TRUE(link.ScreenshotWritten());
  EXPECT_TRUE(std::filesystem::exists(dir.File("shot.png")));
  EXPECT_EQ(DosGetch(), 27);
}

TEST(HeadlessLink, AtTheScriptsEndEscWaitsForTheKeysTypedBefore) {
  Machine& m = FreshMachine();
  HeadlessLink link(Script("key /\n"), "");
  m.host = &link;
  ASSERT_EQ(DosKbhit(), 1);
  // The program is busy with its command for longer than the key lasts, then asks again.
  YieldFor(2 * ScriptPlayer::kKeyMicros);
  EXPECT_EQ(DosGetch(), '/');
  EXPECT_FALSE(m.console.KeyWaiting()) << "ESC only when the program asks with nothing typed ahead";
  ASSERT_EQ(DosKbhit(), 1);
  EXPECT_EQ(DosGetch(), 27);
}

// A menu before the set is up waits for a mouse button alone: a script starts there, so that it
// can answer; with nothing to play, the right button answers it (no), once per wait.
TEST(HeadlessLink, AMenuThatWaitsStartsTheScriptOrIsAnsweredNo) {
  {
    Machine& m = FreshMachine();
    HeadlessLink link(Script("press left\n"), "");
    m.host = &link;
    MouseInstall();
    for (int i = 0; i < 100 && !LeftButtonDown(); ++i) {
    }
    EXPECT_TRUE(LeftButtonDown()) << "the script started at the menu's wait and pressed the button";
    MouseRemove();
    m.host = nullptr;
  }
  {
    Machine& m = FreshMachine();
    HeadlessLink link({}, "");
    m.host = &link;
    MouseInstall();
    bool pressed = false;
    const uint64_t end = Now() + 200'000;
    while (Now() < end && !(pressed = RightButtonDown())) {
    }
    EXPECT_TRUE(pressed) << "a menu with no script to answer it is answered with the right button";
    EXPECT_FALSE(LeftButtonDown());
    const uint64_t held = Now();
    while (Now() < held + 100'000 && RightButtonDown()) {
    }
    EXPECT_FALSE(RightButtonDown()) << "and the button is let go";
    // The viewer's loop asks for a key at every pass: its button reads are no menu's wait.
    const uint64_t loop = Now() + 300'000;
    bool again = false;
    while (Now() < loop) {
      DosKbhit();
      again |= RightButtonDown() != 0;
    }
    EXPECT_FALSE(again);
    MouseRemove();
    m.host = nullptr;
  }
}
