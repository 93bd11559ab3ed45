// The window front-end's input on SDL's dummy video driver: synthetic events in, what the
// program reads out, through the bus mouse and the console as the viewer reads them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/sdl/sdl_link_fixture.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "pc98/dos/dos_console.h"
#include "pc98/programs/dos_exec.h"
#include "pc98/machine/dos_process.h"
#include "support/program_harness.h"

namespace {

class SdlInput : public SdlLinkTest {
 protected:
  std::string Title() const { return SDL_GetWindowTitle(SDL_GetWindowFromID(window_->Id())); }
};

constexpr uint64_t kPatienceMicros = 1'000'000;

// What a loop that polls read() sees change from `before` (the state before the events), each
// change once, until it saw `count` changes, or for a second when there is nothing (more) to see.
// The very first read may already see the first change, on a slow build.
template <typename Read, typename State>
auto Changes(Read read, size_t count, State before) {
  std::vector<decltype(read())> changes;
  decltype(read()) last = before;
  const uint64_t end = TheMachine().clock.NowMicros() + kPatienceMicros;
  while (changes.size() < count && TheMachine().clock.NowMicros() < end) {
    auto now = read();
    if (now != last) changes.push_back(now);
    last = now;
  }
  return changes;
}

std::vector<int> LeftButtonChanges(size_t count) { return Changes([] { return LeftButtonDown(); }, count, 0); }

}  // namespace

TEST_F(SdlInput, ClicksInOneRoundOfEventsAreEachSeenDownAndUp) {
  MouseInstall();
  for (int i = 0; i < 3; ++i) {
    Push(Button(SDL_BUTTON_LEFT, true));
    Push(Button(SDL_BUTTON_LEFT, false));
  }
  EXPECT_EQ(LeftButtonChanges(7), (std::vector<int>{1, 0, 1, 0, 1, 0}));
}

TEST_F(SdlInput, BothButtonsInOneRoundKeepTheirOrder) {
  MouseInstall();
  Push(Button(SDL_BUTTON_RIGHT, true));
  Push(Button(SDL_BUTTON_LEFT, true));
  Push(Button(SDL_BUTTON_RIGHT, false));
  Push(Button(SDL_BUTTON_LEFT, false));
  auto seen = Changes([] { return std::pair<int, int>{LeftButtonDown(), RightButtonDown()}; }, 5, std::pair<int, int>{0, 0});
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
}

TEST_F(SdlInput, TheClickThatTakesTheMouseBackIsTheWindows) {
  MouseInstall();
  Push(Key(SdlWindow::kReleaseKey, true));
  Push(Key(SdlWindow::kReleaseKey, false));
  for (int i = 0; i < 100; ++i) LeftButtonDown();
  EXPECT_FALSE(window_->Grabbed());
  EXPECT_EQ(Title(), "MODAVU \u2014 click to grab the mouse") << "the title says so while the mouse is released";
  Push(Button(SDL_BUTTON_LEFT, true));
  Push(Button(SDL_BUTTON_LEFT, false));
  EXPECT_TRUE(LeftButtonChanges(1).empty());
  EXPECT_TRUE(window_->Grabbed());
  EXPECT_EQ(Title(), "MODAVU");
  Push(Button(SDL_BUTTON_LEFT, true));
  Push(Button(SDL_BUTTON_LEFT, false));
  EXPECT_EQ(LeftButtonChanges(3), (std::vector<int>{1, 0}));
}

namespace {

// What a loop like the viewer's reads from the console until it read `count` characters, or a
// second passed: each character, with "S" before it when SHIFT was held as it was acted on.
std::string ReadKeys(size_t count) {
  std::string read;
  const uint64_t end = TheMachine().clock.NowMicros() + kPatienceMicros;
  while (read.size() < count && TheMachine().clock.NowMicros() < end) {
    if (!DosKbhit()) continue;
    char c = static_cast<char>(DosGetch());
    read += KeyHeld(kKeyShift) ? std::string("S") + c : std::string(1, c);
  }
  return read;
}

// One key as a layout gives it: its place, the layout's key there, SHIFT held or not, and the
// text it types (none for a key that types nothing).
struct LayoutKey {
  const char* what;
  SDL_Scancode place;
  SDL_Keycode key;
  bool shift;
  const char* text;
  const char* read;  // by ReadKeys
};

class SdlLayouts : public SdlInput, public ::testing::WithParamInterface<LayoutKey> {};

}  // namespace

TEST_P(SdlLayouts, DigitsByPlaceTheViewersCharactersByText) {
  const LayoutKey& k = GetParam();
  const uint16_t mod = k.shift ? KMOD_LSHIFT : KMOD_NONE;
  if (k.shift) Push(Key(SDLK_LSHIFT, true, mod));
  Push(Key(k.place, k.key, true, mod));
  if (*k.text) Push(Text(k.text));
  Push(Key(k.place, k.key, false, mod));
  if (k.shift) Push(Key(SDLK_LSHIFT, false));
  // A marker after it, so that a key that gives nothing is seen to give nothing.
  Push(Key(SDLK_TAB, true));
  EXPECT_EQ(ReadKeys(std::string(k.read).size() + 1), std::string(k.read) + "\t") << k.what;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, SdlLayouts,
    ::testing::Values(
        LayoutKey{"US: 7", SDL_SCANCODE_7, SDLK_7, false, "7", "7"},
        LayoutKey{"US: SHIFT+7 is a palette group", SDL_SCANCODE_7, SDLK_7, true, "&", "S7"},
        LayoutKey{"US: /", SDL_SCANCODE_SLASH, SDLK_SLASH, false, "/", "/"},
        LayoutKey{"US: space", SDL_SCANCODE_SPACE, SDLK_SPACE, false, " ", " "},
        LayoutKey{"US: SHIFT+e", SDL_SCANCODE_E, SDLK_e, true, "E", "SE"},
        LayoutKey{"US: keypad /", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, false, "/", "/"},
        LayoutKey{"German: SHIFT+7 types / but is a palette group", SDL_SCANCODE_7, SDLK_7, true, "/", "S7"},
        LayoutKey{"German: the key where US has / types -", SDL_SCANCODE_SLASH, SDLK_MINUS, false, "-", ""},
        LayoutKey{"German: keypad /", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, false, "/", "/"},
        LayoutKey{"German: e", SDL_SCANCODE_E, SDLK_e, false, "e", "e"},
        LayoutKey{"French: the 7 key types \xC3\xA8", SDL_SCANCODE_7, 0xE8, false, "\xC3\xA8", "7"},
        LayoutKey{"French: SHIFT+7", SDL_SCANCODE_7, 0xE8, true, "7", "S7"},
        LayoutKey{"French: SHIFT+1 from &", SDL_SCANCODE_1, SDLK_AMPERSAND, true, "1", "S1"},
        LayoutKey{"French: SHIFT with the : key types /", SDL_SCANCODE_PERIOD, SDLK_COLON, true, "/", "S/"},
        LayoutKey{"French: keypad 0", SDL_SCANCODE_KP_0, SDLK_KP_0, false, "0", "0"}));

// A quick SHIFT+7 (all four events in one round) is still a palette group: SHIFT holds while the
// program acts on the digit it took.
TEST_F(SdlInput, AQuickShiftWithADigitHoldsShiftWhileTheDigitIsActedOn) {
  Push(Key(SDLK_LSHIFT, true, KMOD_LSHIFT));
  Push(Key(SDLK_7, true, KMOD_LSHIFT));
  Push(Key(SDLK_7, false, KMOD_LSHIFT));
  Push(Key(SDLK_LSHIFT, false));
  Push(Key(SDLK_8, true));
  Push(Key(SDLK_8, false));
  EXPECT_EQ(ReadKeys(3), "S78");
}

namespace {

// What a loop like the viewer's sees of one key, until it saw `count` things or a second passed:
// "v" when the key's bit of its key group goes down, "^" when it comes up, and the characters
// the console gives, in the order they come.
std::string ReadKeyAndCharacters(uint8_t keyCode, size_t count) {
  std::string seen;
  bool down = false;
  const uint64_t end = TheMachine().clock.NowMicros() + kPatienceMicros;
  while (seen.size() < count && TheMachine().clock.NowMicros() < end) {
    if (DosKbhit()) seen += static_cast<char>(DosGetch());
    const bool now = (KeyGroupState(keyCode >> 3) & 1u << (keyCode & 7)) != 0;
    if (now != down) seen += now ? "v" : "^";
    down = now;
  }
  return seen;
}

struct HeldKeyCase {
  const char* what;
  SDL_Scancode place;
  SDL_Keycode key;
  uint16_t modifiers;
  const char* text;  // the text the key types, if any
  uint8_t code;      // the PC-98 key code
  const char* seen;  // by ReadKeyAndCharacters
};

class SdlHeldKeys : public SdlInput, public ::testing::WithParamInterface<HeldKeyCase> {};

}  // namespace

// A key goes down in the keyboard BIOS's key state before the character it types reaches the
// console, and comes up after it, as one key of the PC-98's keyboard does both.
TEST_P(SdlHeldKeys, AKeyIsHeldDownAndTypesItsCharacter) {
  const HeldKeyCase& c = GetParam();
  Push(Key(c.place, c.key, true, c.modifiers));
  if (*c.text) Push(Text(c.text));
  Push(Key(c.place, c.key, false, c.modifiers));
  // A marker after it, so that a key that gives nothing is seen to give nothing.
  Push(Key(SDLK_TAB, true));
  EXPECT_EQ(ReadKeyAndCharacters(c.code, std::string(c.seen).size() + 1), std::string(c.seen) + "	") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SdlHeldKeys,
    ::testing::Values(HeldKeyCase{"a", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, "a", 0x1D, "va^"},
                      HeldKeyCase{"a French A where US has Q", SDL_SCANCODE_Q, SDLK_a, KMOD_NONE, "a", 0x1D, "va^"},
                      HeldKeyCase{"E, which the viewer takes from its text", SDL_SCANCODE_E, SDLK_e, KMOD_LSHIFT, "E",
                                  0x12, "vE^"},
                      HeldKeyCase{"space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, " ", 0x34, "v ^"},
                      HeldKeyCase{"3", SDL_SCANCODE_3, SDLK_3, KMOD_NONE, "3", 0x03, "v3^"},
                      HeldKeyCase{"keypad 5", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM, "5", 0x47, "v5^"},
                      HeldKeyCase{"cursor left types nothing", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, "", 0x3B, "v^"},
                      HeldKeyCase{"cursor up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, "", 0x3A, "v\x0B^"},
                      HeldKeyCase{"ALT+a is the desktop's", SDL_SCANCODE_A, SDLK_a, KMOD_LALT, "", 0x1D, ""}));

// The window losing the keyboard lets every key go, the letters as well as SHIFT.
TEST_F(SdlInput, KeysHeldWhenTheWindowLosesTheKeyboardComeUp) {
  Push(Key(SDL_SCANCODE_A, SDLK_a, true));
  Push(Key(SDL_SCANCODE_LEFT, SDLK_LEFT, true));
  EXPECT_EQ(ReadKeyAndCharacters(0x3B, 2), "av");
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  for (int i = 0; i < 100; ++i) DosKbhit();
  EXPECT_EQ(KeyGroupState(0x3B >> 3) & 1u << (0x3B & 7), 0u) << "cursor left";
  EXPECT_EQ(KeyGroupState(0x1D >> 3) & 1u << (0x1D & 7), 0u) << "A";
}

namespace {

bool exitActionRan = false;
void NoteExit() { exitActionRan = true; }

}  // namespace

// A menu waits for a button alone and never asks for a key: closing the window still ends the
// run, through the exit actions (a run that went on would wait out the patience and have no
// status).
TEST_F(SdlInput, ClosingTheWindowEndsAMenuWaitingForAButtonThroughTheExitActions) {
  MouseInstall();
  DosAtExit(NoteExit);
  Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  const uint64_t start = TheMachine().clock.NowMicros();
  int status = -1;
  try {
    while (TheMachine().clock.NowMicros() < start + kPatienceMicros) AnyButtonDown();
  } catch (const ProgramExit& e) {
    status = e.status;
  }
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(exitActionRan);
  EXPECT_FALSE(window_->Shown());
}

// A host program the set started runs on while the window is closed: it is ended, and so is the
// run (a run that waited for the program would come back from it with no status).
TEST_F(SdlInput, ClosingTheWindowEndsAHostProgramAndTheRun) {
  TempDir dir;
  std::filesystem::current_path(dir.path());
  dir.Write("slow", "#!/bin/sh\nexec sleep 10\n");
  chmod(dir.File("slow").c_str(), 0755);
  DosAtExit(NoteExit);
  Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  int status = -1;
  try {
    DosExec("slow", {"slow"});
  } catch (const ProgramExit& e) {
    status = e.status;
  }
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(exitActionRan);
}
