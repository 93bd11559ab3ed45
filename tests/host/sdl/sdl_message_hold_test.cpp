// The window holds the program's messages up as the set comes, on SDL's dummy video driver and the
// real clock: what the window shows, read back from its renderer, and what the program reads of
// the key or click that ends the hold.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/board_detect.h"
#include "display/display_mode.h"
#include "display/screen.h"
#include "host/sdl/message_hold.h"
#include "host/sdl/sdl_link_fixture.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "pc98/dos/dos_console.h"
#include "pc98/dos/dos_file.h"
#include "support/program_harness.h"

namespace {

constexpr int16_t kMode640x480 = 0x00;
constexpr uint8_t kRed[3] = {252, 0, 0}, kGreen[3] = {0, 252, 0};
constexpr uint64_t kPatienceMicros = 1'000'000;

class MessageHoldWindow : public SdlLinkTest {
 protected:
  void SetUp() override {
    SdlLinkTest::SetUp();
    if (HasFatalFailure()) return;
    // The set's picture, still behind the PC-98's screen.
    ASSERT_EQ(InitDisplay(), 0);
    SetMode(kMode640x480);
    Paint(kRed);
    MouseInstall();
    MouseSetLimits(0, 0, 639, 479);
    MouseSetPos(320, 240);
  }

  static uint64_t Now() { return TheMachine().clock.NowMicros(); }
  static std::pair<int, int> Pointer() {
    int16_t x = 0, y = 0;
    MouseGetPos(x, y);
    return {x, y};
  }
  static void Paint(const uint8_t* rgb) {
    SetDacEntry(rgb, 1);
    FillRect(0, 0, 639, 479, 1);
  }
  static SDL_Event Motion(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
  }

  // The monitor is switched to the board's picture, as the program does once the set is loaded.
  uint64_t TheSetComes() {
    SwitchCrt(1);
    return Now();
  }

  // What the program sees while it polls the mouse and the keyboard as the viewer does: the left
  // button's changes, the characters typed and whether SHIFT was ever held.
  struct Seen {
    std::vector<int> left;
    std::string keys;
    bool shift = false;
  };
  void PollOnce() {
    const int left = LeftButtonDown();
    if (left != lastLeft_) seen_.left.push_back(left);
    lastLeft_ = left;
    seen_.shift |= KeyHeld(kKeyShift) != 0;
    if (DosKbhit()) seen_.keys += static_cast<char>(DosGetch());
  }
  void PollFor(uint64_t micros) {
    for (const uint64_t end = Now() + micros; Now() < end;) PollOnce();
  }
  // Polls until the window shows the set, or patience ran out; returns when it showed.
  uint64_t PollUntilTheSet(uint64_t patienceMicros) {
    for (const uint64_t end = Now() + patienceMicros; Now() < end;) {
      PollOnce();
      if (Showing().rfind("the set", 0) == 0) return Now();
    }
    return UINT64_MAX;
  }

  // 0xRRGGBB at (x, y) of the window, or -1 outside it.
  long Pixel(int x, int y) const {
    SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(window_->Id()));
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (x >= w || y >= h) return -1;
    uint32_t pixel = 0;
    SDL_Rect one{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGB888, &pixel, 4) != 0) return -1;
    return pixel & 0xFFFFFF;
  }
  // What the window shows: "nothing" (hidden), "the messages" (the PC-98's text screen, black
  // but for the first row of text), "the set in red" or "... in green" (that colour from the
  // middle to the bottom-right corner of a 640 x 480 picture), or "something else".
  std::string Showing() const {
    if (!window_->Shown()) return "nothing";
    const long middle = Pixel(320, 240), corner = Pixel(639, 479);
    if (middle == 0xFF0000 && corner == middle) return "the set in red";
    if (middle == 0x00FF00 && corner == middle) return "the set in green";
    if (middle != 0 || corner != -1) return "something else";
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 640; ++x)
        if (Pixel(x, y) > 0) return "the messages";
    return "something else";
  }

  Seen seen_;
  int lastLeft_ = 0;
};

}  // namespace

TEST_F(MessageHoldWindow, AClickEndsTheHoldAndIsNotTheProgramsNorIsTheMotion) {
  DosPrintf(DosStderr(), "'miss/BIKINI.CEL' Open error!\n");
  const uint64_t came = TheSetComes();
  PollFor(200'000);
  EXPECT_EQ(Showing(), "the messages");
  // The program goes on behind the messages.
  Paint(kGreen);
  Push(Motion(40, 30));
  PollFor(100'000);
  EXPECT_EQ(Showing(), "the messages");
  Push(Button(SDL_BUTTON_LEFT, true));
  Push(Button(SDL_BUTTON_LEFT, false));
  const uint64_t shown = PollUntilTheSet(kPatienceMicros);
  EXPECT_EQ(Showing(), "the set in green") << "the picture of the moment, whole";
  EXPECT_LT(shown - came, MessageHold::kLongestMicros) << "the click ended the hold, not the time";
  PollFor(200'000);
  EXPECT_EQ(Pointer(), std::make_pair(320, 240)) << "motion during the hold";
  EXPECT_TRUE(seen_.left.empty()) << "the click that ended the hold";
  // From now on the program has the mouse.
  Push(Motion(40, 30));
  Push(Button(SDL_BUTTON_LEFT, true));
  Push(Button(SDL_BUTTON_LEFT, false));
  PollFor(300'000);
  EXPECT_EQ(Pointer(), std::make_pair(360, 270));
  EXPECT_EQ(seen_.left, (std::vector<int>{1, 0}));
}

namespace {

SDL_Event Key(SDL_Keycode key, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  e.key.keysym.sym = key;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  return e;
}
SDL_Event Text(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, text, sizeof e.text.text);
  return e;
}

struct EndingKey {
  const char* what;
  std::vector<SDL_Event> events;
};

void PrintTo(const EndingKey& k, std::ostream* os) { *os << k.what; }

class MessageHoldKeys : public MessageHoldWindow, public ::testing::WithParamInterface<EndingKey> {};

}  // namespace

TEST_P(MessageHoldKeys, AKeyEndsTheHoldAndIsNotTheProgramsUpToItsRelease) {
  // A key typed while the set loads is the program's, and the text of the key that ends the hold
  // must not count after it.
  Push(Key(SDLK_e, true));
  Push(Text("e"));
  Push(Key(SDLK_e, false));
  PollFor(100'000);
  DosPrintf(DosStdout(), "\aUnknown Cel \"PUDDLE5.CEL\"\n");
  const uint64_t came = TheSetComes();
  PollFor(100'000);
  EXPECT_EQ(Showing(), "the messages");
  for (const SDL_Event& e : GetParam().events) Push(e);
  const uint64_t shown = PollUntilTheSet(kPatienceMicros);
  EXPECT_LT(shown - came, MessageHold::kLongestMicros) << "the key ended the hold, not the time";
  // A key after it is the program's: seen alone.
  Push(Key(SDLK_TAB, true));
  Push(Key(SDLK_TAB, false));
  PollFor(200'000);
  EXPECT_EQ(seen_.keys, "e\t");
  EXPECT_FALSE(seen_.shift);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MessageHoldKeys,
    ::testing::Values(EndingKey{"ESC", {Key(SDLK_ESCAPE, true), Key(SDLK_ESCAPE, false)}},
                      EndingKey{"/ by its text", {Key(SDLK_SLASH, true), Text("/"), Key(SDLK_SLASH, false)}},
                      EndingKey{"e held until it repeats, with its text",
                                {Key(SDLK_e, true), Text("e"), Key(SDLK_e, true, true), Text("e"), Key(SDLK_e, false)}},
                      EndingKey{"SHIFT", {Key(SDLK_LSHIFT, true), Key(SDLK_LSHIFT, false)}}));

TEST_F(MessageHoldWindow, UntouchedTheHoldEndsAfterItsTime) {
  DosPrintf(DosStderr(), "TWO.CNF(3): \aSyntax error\n");
  const uint64_t came = TheSetComes();
  PollFor(100'000);
  EXPECT_EQ(Showing(), "the messages");
  const uint64_t shown = PollUntilTheSet(MessageHold::kLongestMicros + kPatienceMicros);
  ASSERT_NE(shown, UINT64_MAX) << "still " << Showing();
  EXPECT_GE(shown - came, MessageHold::kLongestMicros);
  int w = 0, h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(window_->Id()), &w, &h);
  EXPECT_EQ(std::make_pair(w, h), std::make_pair(640, 480)) << "the window takes the set's size";
}

TEST_F(MessageHoldWindow, WithNothingSaidTheSetShowsAtOnceAndTheFirstClickIsTheProgramsOwn) {
  DosPrintf(DosStdout(), "Configuration file 'TWO.CNF'\nNow loading...\r");
  const uint64_t came = TheSetComes();
  const uint64_t shown = PollUntilTheSet(kPatienceMicros);
  ASSERT_NE(shown, UINT64_MAX) << Showing();
  EXPECT_LT(shown - came, kPatienceMicros);
  EXPECT_EQ(Showing(), "the set in red");
  Push(Button(SDL_BUTTON_LEFT, true));
  Push(Button(SDL_BUTTON_LEFT, false));
  PollFor(200'000);
  EXPECT_EQ(seen_.left, (std::vector<int>{1, 0}));
}
