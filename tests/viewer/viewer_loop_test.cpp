// The viewer's main loop driven by timed input: one command per pass, type-ahead dropped after
// every command but a digit, ESC ending the run only when nothing else waits, the buttons over
// the keys, TAB's right-button modes, scrolling at the screen's edges, and the automatic view.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "display/board_detect.h"
#include "display/screen.h"
#include "fkiss/fkiss.h"
#include "host/picture/picture_capture.h"
#include "pc98/machine/machine.h"
#include "viewer/layout.h"
#include "viewer/viewer_loop.h"
#include "viewer_fixture.h"

namespace {

constexpr uint16_t kRightModeBits = kFlagRightComment | kFlagRightInfo;
constexpr uint16_t kNormal = 0, kComment = kFlagRightComment, kCommentAndInfo = kFlagRightComment | kFlagRightInfo;

kw::KissSet SmallSet() { return BlockSet(448, 320, {{0, 0, 4, 4, 1}}); }

std::vector<uint16_t> raisedEvents;
void RecordEvent(uint16_t event, uint16_t) { raisedEvents.push_back(event); }

uint16_t FlagsWithRightMode(uint16_t mode) {
  return static_cast<uint16_t>((kViewerFlagsAtStart & ~kRightModeBits) | mode);
}

struct KeyCase {
  const char* name;
  uint16_t modeBefore;
  std::vector<uint8_t> typedAhead;  // waiting before the viewer starts
  std::vector<uint8_t> typedLater;  // one at a time, each after the last one was handled
  uint16_t modeAfter;
  bool quitsBeforeTheScript;        // the typed-ahead keys alone end the run
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

const KeyCase kKeyCases[] = {
    {"EscQuits", kComment, {kKeyEsc}, {}, kComment, true},
    {"EscWithAKeyWaitingDoesNotQuit", kComment, {kKeyEsc, 'x'}, {}, kComment, false},
    {"KeysTypedAheadOfACommandAreDropped", kComment, {kKeyTab, kKeyTab, kKeyTab}, {}, kCommentAndInfo, false},
    {"KeysTypedAheadOfADigitAreKept", kComment, {'1', kKeyTab}, {}, kCommentAndInfo, false},
    {"EscAfterADigitQuits", kComment, {'7', kKeyEsc}, {}, kComment, true},
    {"TabFromNormalGivesComment", kNormal, {}, {kKeyTab}, kComment, false},
    {"TabFromCommentGivesCommentAndInfo", kComment, {}, {kKeyTab}, kCommentAndInfo, false},
    {"TabFromCommentAndInfoGivesNormal", kCommentAndInfo, {}, {kKeyTab}, kNormal, false},
    {"TabThreeTimesReturns", kComment, {}, {kKeyTab, kKeyTab, kKeyTab}, kComment, false},
    // What /r2 then /r0 leave: the information bit alone.
    {"TabFromInformationAloneGivesNormal", kFlagRightInfo, {}, {kKeyTab}, kNormal, false},
    {"OtherKeysDoNothing", kComment, {}, {'a', 13, 0xFF}, kComment, false},
};

class Keys : public ViewerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, CarriesOutKeysAndEndsOnEsc) {
  const KeyCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(SmallSet(), kMode640x480, FlagsWithRightMode(c.modeBefore)));
  for (uint8_t key : c.typedAhead) TheMachine().console.PushKey(key);
  for (uint8_t key : c.typedLater) script.Key(30, key);
  script.Key(30, kKeyEsc);
  script.Play();

  ASSERT_NO_THROW(RunViewer());

  EXPECT_EQ(ViewerFlags & kRightModeBits, c.modeAfter);
  if (c.quitsBeforeTheScript) {
    EXPECT_EQ(script.Played(), 0u);
  } else {
    EXPECT_TRUE(script.Done());
  }
  EXPECT_FALSE(TheMachine().console.KeyWaiting());
  EXPECT_EQ(CursorState.visible, 0) << "the cursor is taken off the screen at the end";
}

INSTANTIATE_TEST_SUITE_P(Loop, Keys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CommandCase {
  const char* name;
  bool left, right;
  int key;  // -1: none typed
  uint16_t command;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

const CommandCase kCommandCases[] = {
    {"Nothing", false, false, -1, kCommandNone},
    {"AKey", false, false, 'e', 'e'},
    {"KeyZero", false, false, 0, 0},
    {"LeftButtonOverAKey", true, false, kKeyTab, kCommandLeftButton},
    {"RightButton", false, true, -1, kCommandRightButton},
    {"RightButtonWinsOverTheLeft", true, true, '5', kCommandRightButton},
};

class Command : public ViewerTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(Command, ButtonsWinOverKeysAndTheRightOverTheLeft) {
  const CommandCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(SmallSet(), kMode640x480));
  TheMachine().busMouse.SetMouseButtons(c.left, c.right);
  Wait(30);
  if (c.key >= 0) TheMachine().console.PushKey(static_cast<uint8_t>(c.key));

  EXPECT_EQ(ReadCommand(), c.command);
  EXPECT_FALSE(TheMachine().console.KeyWaiting()) << "a key is read even when a button replaces it";
}

INSTANTIATE_TEST_SUITE_P(Loop, Command, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewerTest, AKeyTypedWhileAButtonIsDownIsLost) {
  ASSERT_NO_FATAL_FAILURE(Start(SmallSet(), kMode640x480, FlagsWithRightMode(kComment)));
  script.Buttons(10, true, false).Key(30, kKeyTab).Buttons(30, false, false).Key(30, kKeyEsc);
  script.Play();

  ASSERT_NO_THROW(RunViewer());

  EXPECT_EQ(ViewerFlags & kRightModeBits, kComment);
  EXPECT_TRUE(script.Done());
}

TEST_F(ViewerTest, StartsWithTheCursorWhiteAndThePictureShown) {
  ASSERT_NO_FATAL_FAILURE(Start(BlockSet(448, 320, {{10, 20, 8, 6, 9}}), kMode640x480));
  // The set's palette ends below 255, so entry 255 is the viewer's own.
  script.After(20, [] {
    EXPECT_EQ(TheMachine().board->Chip().Dac().Entry(255), (std::array<uint8_t, 3>{63, 63, 63}));
    EXPECT_EQ(MonitorIndexAt(96 + 10, 80 + 20), 9);
    EXPECT_NE(CursorState.visible, 0);
  });
  script.Key(10, kKeyEsc);
  script.Play();

  FkissRaiseObserver = RecordEvent;

  ASSERT_NO_THROW(RunViewer());
  EXPECT_TRUE(script.Done());
  // The layout's four, then END as the user quits.
  EXPECT_EQ(raisedEvents, (std::vector<uint16_t>{kEventInitialize, kEventBegin, kEventSet, kEventCol, kEventEnd}));
}

struct EdgeCase {
  const char* name;
  uint16_t flags;
  int dx, dy;      // from the centre of the screen, where the layout puts the pointer
  bool holdLeft;   // press the left button once the pointer is there
  int16_t originX, originY;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

constexpr uint16_t kWithL = kViewerFlagsAtStart | kFlagScrollNeedsLeft;

const EdgeCase kEdgeCases[] = {
    {"RightEdgeScrollsOneStep", kViewerFlagsAtStart, 319, 0, false, 8, 0},
    {"BottomEdgeScrollsOneStep", kViewerFlagsAtStart, 0, 239, false, 0, 8},
    {"NearTheEdgeDoesNothing", kViewerFlagsAtStart, 318, 238, false, 0, 0},
    {"LeftEdgeAtTheStartDoesNothing", kViewerFlagsAtStart, -320, -240, false, 0, 0},
    {"WithOptionLTheEdgeAloneDoesNothing", kWithL, 319, 239, false, 0, 0},
    {"WithOptionLTheHeldButtonScrolls", kWithL, 319, 0, true, 160, 0},
};

class Edges : public ViewerTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(Edges, PushingThePointerAgainstAnEdgeScrollsWithoutAClick) {
  const EdgeCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(BlockSet(800, 600, {{0, 0, 8, 8, 1}}), kMode640x480, c.flags));
  script.Move(20, c.dx, c.dy);
  if (c.holdLeft) script.Buttons(100, true, false).Buttons(2000, false, false);
  script.Key(300, kKeyEsc);
  script.Play();

  ASSERT_NO_THROW(RunViewer());

  EXPECT_TRUE(script.Done());
  EXPECT_EQ(ScrollOriginX, c.originX);
  EXPECT_EQ(ScrollOriginY, c.originY);
  EXPECT_EQ(DisplayStart(), static_cast<uint32_t>(c.originY * 640 + c.originX));
}

INSTANTIATE_TEST_SUITE_P(Loop, Edges, ::testing::ValuesIn(kEdgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ToTheEndCase {
  const char* name;
  int playfieldWidth, playfieldHeight;
  uint8_t direction;
  int16_t end;
  int16_t lastStep;
  uint8_t flags;
};

void PrintTo(const ToTheEndCase& c, std::ostream* os) { *os << c.name; }

const ToTheEndCase kToTheEnd[] = {
    {"Right", 800, 600, kScrollRight, 160, 8, kScrollLeft | kScrollDown},
    {"RightWithAShortLastStep", 804, 600, kScrollRight, 164, 4, kScrollLeft | kScrollDown},
    {"Down", 800, 600, kScrollDown, 120, 8, kScrollRight | kScrollUp},
    {"DownWithAShortLastStep", 800, 603, kScrollDown, 123, 3, kScrollRight | kScrollUp},
};

class ToTheEnd : public ViewerTest, public ::testing::WithParamInterface<ToTheEndCase> {};

TEST_P(ToTheEnd, KeepingThePointerPushedScrollsInStepsOfEightToTheEnd) {
  const ToTheEndCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(BlockSet(c.playfieldWidth, c.playfieldHeight, {{0, 0, 8, 8, 1}}), kMode640x480));
  const bool right = c.direction == kScrollRight;
  bool pushing = false;
  std::vector<int16_t> origins{0};
  TheMachine().yieldHooks.push_back([&] {
    if (pushing) TheMachine().busMouse.MoveMouse(right ? 2 : 0, right ? 0 : 2);
    const int16_t origin = right ? ScrollOriginX : ScrollOriginY;
    if (origin != origins.back()) origins.push_back(origin);
  });
  script.After(10, [&] { pushing = true; }).After(3000, [&] { pushing = false; }).Key(100, kKeyEsc);
  script.Play();

  ASSERT_NO_THROW(RunViewer());

  ASSERT_GE(origins.size(), 2u);
  EXPECT_EQ(origins.back(), c.end);
  for (size_t i = 1; i + 1 < origins.size(); ++i) EXPECT_EQ(origins[i] - origins[i - 1], 8) << i;
  EXPECT_EQ(origins.back() - origins[origins.size() - 2], c.lastStep);
  EXPECT_EQ(ScrollFlags, c.flags);
  EXPECT_EQ(DisplayStart(), static_cast<uint32_t>(right ? c.end : c.end * 640));
}

INSTANTIATE_TEST_SUITE_P(Loop, ToTheEnd, ::testing::ValuesIn(kToTheEnd),
                         [](const auto& info) { return std::string(info.param.name); });

// Stands in the DAC's write-index port: it notes what the monitor shows whenever a palette upload
// begins (at colour 0), then passes the write on to the chip.
class PaletteUploadWatch : public IoDevice {
 public:
  explicit PaletteUploadWatch(std::function<void()> note) : note_(std::move(note)) {}
  uint8_t In(uint16_t) override { return TheMachine().board->Chip().In(Gd54xx::kDacWriteIndex); }
  void Out(uint16_t, uint8_t value) override {
    if (value == 0) note_();
    TheMachine().board->Chip().Out(Gd54xx::kDacWriteIndex, value);
  }

 private:
  std::function<void()> note_;
};

TEST_F(ViewerTest, AutoViewShowsEveryUsedSetViewInTurnAndEnds) {
  // Cels in set views 0, 2 and 5; set view 5 uses palette group 7.
  const std::vector<Block> blocks = {
      {0, 0, 8, 8, 1, 1u << 0},
      {20, 0, 8, 8, 2, 1u << 2},
      {40, 0, 8, 8, 3, 1u << 5},
  };
  ASSERT_NO_FATAL_FAILURE(Start(BlockSet(448, 320, blocks, 6, {0, 0, 4, 0, 0, 7}), kMode640x480,
                                kViewerFlagsAtStart | kFlagAutoView));
  script.Play();  // nothing is typed: the run has to end by itself
  FkissRaiseObserver = RecordEvent;
  // Which block shows, and in which colour, each time a set view's palette is about to go up.
  using Shown = std::array<uint8_t, 3>;
  std::vector<Shown> shown;
  auto note = [&] { shown.push_back({MonitorIndexAt(96, 80), MonitorIndexAt(116, 80), MonitorIndexAt(136, 80)}); };
  PaletteUploadWatch watch(note);
  TheMachine().ports.Map(BoardPorts.dacWriteIndex, &watch, 0);

  ASSERT_NO_THROW(RunViewer());
  note();

  // The layout shows view 0; then views 2 and 5 follow, each composed whole in its turn.
  EXPECT_EQ(shown, (std::vector<Shown>{{kBorder, kBorder, kBorder}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}}));

  // No event for the views shown in turn, and no END: the run was not quit by the user.
  EXPECT_EQ(raisedEvents, (std::vector<uint16_t>{kEventInitialize, kEventBegin, kEventSet, kEventCol}));
  EXPECT_EQ(CurrentSet, 9);
  // The last used set view is the one on show, in its palette group.
  EXPECT_EQ(MonitorIndexAt(96 + 40, 80), 3);
  EXPECT_EQ(MonitorIndexAt(96 + 20, 80), 0);
  EXPECT_EQ(MonitorIndexAt(96, 80), 0);
  EXPECT_EQ(TheMachine().board->Chip().Dac().Entry(3), (std::array<uint8_t, 3>{48 / 4, 140 / 4, 207 / 4}));
}

}  // namespace
