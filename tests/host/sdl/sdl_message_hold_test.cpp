// The window shows the set at once with the program's messages on a band over it, on SDL's dummy
// video driver and the real clock: what the window shows, read back from its renderer, and what the
// program reads of the key or click that takes the band away.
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
  // What the window shows: "nothing" (hidden), "the set in red" or "... in green" (that colour
  // from the middle to the bottom-right corner of a 640 x 480 picture), "the set in red under the
  // messages" (red in the middle, darkened at the bottom right, with lines of text at the
  // bottom), or "something else".
  std::string Showing() const {
    if (!window_->Shown()) return "nothing";
    const long middle = Pixel(320, 240), corner = Pixel(639, 479);
    if (middle == 0xFF0000 && corner == middle) return "the set in red";
    if (middle == 0x00FF00 && corner == middle) return "the set in green";
    const long shadedRed = corner >> 16;
    if (middle == 0xFF0000 && (corner & 0xFFFF) == 0 && shadedRed > 0x20 && shadedRed < 0x80) {
      for (int y = 479 - MessageHold::kBandRows * 16; y < 480; ++y)
        for (int x = 0; x < 640; x += 1)
          if (Pixel(x, y) & 0xFF00) return "the set in red under the messages";
    }
    return "something else";
  }

  Seen seen_;
  int lastLeft_ = 0;
};

}  // namespace

TEST_F(MessageHoldWindow, TheSetComesAtOnceUnderTheMessagesAndAClickTakesThemAwayAndIsTheProgramsToo) {
  DosPrintf(DosStderr(), "'miss/BIKINI.CEL' Open error!\n");
  const uint64_t came = TheSetComes();
  uint64_t shown = UINT64_MAX;
  for (const uint64_t end = came + kPatienceMicros; Now() < end && shown == UINT64_MAX;) {
    PollOnce();
    if (Showing() == "the set in red under the messages") shown = Now();
  }
  ASSERT_NE(shown, UINT64_MAX) << Showing();
  EXPECT_LT(shown - came, kPatienceMicros / 2) << "no wait for the set";
  // The set is in view: the pointer moves.
  Push(Motion(40, 30));
  PollFor(100'000);
  EXPECT_EQ(Pointer(), std::make_pair(360, 270));
  EXPECT_EQ(Showing(), "the set in red under the messages");
  Push(Button(SDL_BUTTON_LEFT, true));
  Push(Button(SDL_BUTTON_LEFT, false));
  PollFor(200'000);
  EXPECT_EQ(Showing(), "the set in red");
  EXPECT_EQ(seen_.left, (std::vector<int>{1, 0})) << "the click that took the messages away";
}

// A popup draws its text on the program's picture: the band does not cover a question.
TEST_F(MessageHoldWindow, AQuestionOfTheProgramTakesTheBandAway) {
  DosPrintf(DosStdout(), "\aUnknown Cel \"PUDDLE5.CEL\"\n");
  TheSetComes();
  PollFor(200'000);
  ASSERT_EQ(Showing(), "the set in red under the messages");
  DrawText(20, 20, "Run it?", 15, 0);
  PollFor(200'000);
  EXPECT_EQ(Showing(), "the set in red") << "no band over the question";
}

namespace {


struct EndingKey {
  const char* what;
  std::vector<SDL_Event> events;
  // What the program reads of them.
  const char* keys;
  bool shift;
};

void PrintTo(const EndingKey& k, std::ostream* os) { *os << k.what; }

class MessageHoldKeys : public MessageHoldWindow, public ::testing::WithParamInterface<EndingKey> {};

}  // namespace

TEST_P(MessageHoldKeys, AKeyTakesTheBandAwayAndIsTheProgramsToo) {
  DosPrintf(DosStdout(), "\aUnknown Cel \"PUDDLE5.CEL\"\n");
  TheSetComes();
  PollFor(200'000);
  ASSERT_EQ(Showing(), "the set in red under the messages");
  for (const SDL_Event& e : GetParam().events) Push(e);
  PollFor(200'000);
  EXPECT_EQ(Showing(), "the set in red");
  EXPECT_EQ(seen_.keys, GetParam().keys);
  EXPECT_EQ(seen_.shift, GetParam().shift);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MessageHoldKeys,
    ::testing::Values(EndingKey{"ESC", {Key(SDLK_ESCAPE, true), Key(SDLK_ESCAPE, false)}, "\x1b", false},
                      EndingKey{"/ by its text", {Key(SDLK_SLASH, true), Text("/"), Key(SDLK_SLASH, false)}, "/", false},
                      EndingKey{"e held until it repeats, with its text",
                                {Key(SDLK_e, true), Text("e"), Key(SDLK_e, true, KMOD_NONE, true), Text("e"), Key(SDLK_e, false)},
                                "e", false},
                      EndingKey{"SHIFT", {Key(SDLK_LSHIFT, true), Key(SDLK_LSHIFT, false)}, "", true}));

TEST_F(MessageHoldWindow, UntouchedTheBandGoesAfterItsTime) {
  DosPrintf(DosStderr(), "TWO.CNF(3): \aSyntax error\n");
  const uint64_t came = TheSetComes();
  PollFor(100'000);
  EXPECT_EQ(Showing(), "the set in red under the messages");
  uint64_t gone = UINT64_MAX;
  for (const uint64_t end = came + MessageHold::kLongestMicros + kPatienceMicros; Now() < end && gone == UINT64_MAX;) {
    PollOnce();
    if (Showing() == "the set in red") gone = Now();
  }
  ASSERT_NE(gone, UINT64_MAX) << "still " << Showing();
  EXPECT_GE(gone - came, MessageHold::kLongestMicros);
  int w = 0, h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(window_->Id()), &w, &h);
  EXPECT_EQ(std::make_pair(w, h), std::make_pair(640, 480)) << "the window has the set's size";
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

// What the program draws in answer to the mouse shows at the first yield after it is drawn, not at
// the next frame; what it draws by itself waits for the frame (unless a frame's time has passed).
TEST_F(MessageHoldWindow, ADrawingInAnswerToInputShowsAtOnceAndOneOfTheProgramsOwnAtTheFrame) {
  TheSetComes();
  ASSERT_NE(PollUntilTheSet(kPatienceMicros), UINT64_MAX) << Showing();
  PollFor(SdlLink::kFrameMicros + 1'000);
  // By itself: a frame shows the red at once, and the green that follows is due a frame later.
  Paint(kRed);
  MachineYield();
  const uint64_t frameShown = Now();
  Paint(kGreen);
  MachineYield();
  MachineYield();
  const std::string own = Showing();
  const uint64_t ownLooked = Now();
  PollFor(SdlLink::kFrameMicros + 1'000);
  ASSERT_EQ(Showing(), "the set in green");
  EXPECT_TRUE(own == "the set in red" || ownLooked - frameShown >= SdlLink::kFrameMicros) << own;
  // In answer to motion: the red shown just now puts the next frame a frame away, but the green
  // drawn after the motion shows at once.
  Push(Motion(5, 0));
  while (Pointer().first == 320) MachineYield();
  Paint(kRed);
  MachineYield();
  Paint(kGreen);
  MachineYield();
  EXPECT_EQ(Showing(), "the set in green");
}
